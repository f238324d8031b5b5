#include "creation/ParallelDeflate.h"

#include "base/OutputStream.h"
#include "creation/GzipFrame.h"

#include <zlib.h>

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

const std::uint32_t ParallelDeflate::kChunkSize;
const std::uint32_t ParallelDeflate::kDictionarySize;
const unsigned ParallelDeflate::kMaxWorkers;

namespace {

const int kRawWindowBits = -15;  // raw deflate: the gzip wrapper is written around it
const int kMemoryLevel = 8;      // zlib's default, as its gzip writer uses

// A slot goes round: Free (the reader may fill it), Filled (a worker may deflate it), Done (the
// writer may write it, then it is Free again); Failed stops the writer.
enum class SlotState { Free, Filled, Done, Failed };

struct Slot {
    std::unique_ptr<char[]> input;
    std::uint32_t inputSize = 0;
    std::unique_ptr<char[]> dictionary;
    std::uint32_t dictionarySize = 0;
    std::unique_ptr<char[]> output;
    std::uint32_t outputRoom = 0;
    std::uint32_t outputSize = 0;
    bool last = false;
    SlotState state = SlotState::Free;
};

// One deflate stream, reset for every chunk.
class ChunkDeflater {
public:
    explicit ChunkDeflater(int level) : ready_(false)
    {
        std::memset(&stream_, 0, sizeof stream_);
        ready_ = deflateInit2(&stream_, level, Z_DEFLATED, kRawWindowBits, kMemoryLevel,
                              Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~ChunkDeflater()
    {
        if (ready_)
            deflateEnd(&stream_);
    }
    ChunkDeflater(const ChunkDeflater&) = delete;
    ChunkDeflater& operator=(const ChunkDeflater&) = delete;

    // The most a chunk of size bytes can become, with room for the flush.
    static std::uint32_t outputRoom(std::uint32_t size)
    {
        // Stored blocks: 5 bytes per 16 KiB block at worst, plus the flush's empty block.
        return size + (size / 16384 + 2) * 5 + 64;
    }

    int deflateChunk(Slot& slot)
    {
        if (!ready_ || deflateReset(&stream_) != Z_OK)
            return 0;
        if (slot.dictionarySize > 0 &&
            deflateSetDictionary(&stream_, reinterpret_cast<const Bytef*>(slot.dictionary.get()),
                                 slot.dictionarySize) != Z_OK)
            return 0;
        stream_.next_in = reinterpret_cast<Bytef*>(slot.input.get());
        stream_.avail_in = slot.inputSize;
        stream_.next_out = reinterpret_cast<Bytef*>(slot.output.get());
        stream_.avail_out = slot.outputRoom;
        // An empty chunk gives nothing: a sync flush with no input would add an empty block.
        if (slot.inputSize == 0) {
            slot.outputSize = 0;
            return 1;
        }
        const int rc = deflate(&stream_, Z_SYNC_FLUSH);
        if (rc != Z_OK || stream_.avail_in != 0 || stream_.avail_out == 0)
            return 0;
        slot.outputSize = slot.outputRoom - stream_.avail_out;
        return 1;
    }

private:
    z_stream stream_;
    bool ready_;
};

class Compressor {
public:
    Compressor(const ParallelDeflate::Source& source, OutputStream& out, int level,
               unsigned workers, std::uint32_t chunkSize)
        : source_(source), out_(out), level_(level), chunkSize_(chunkSize), stop_(false),
          filled_(0), nextToDeflate_(0), writing_(0)
    {
        slots_.resize(workers == 0 ? 1 : 2 * workers + 2);
        for (Slot& slot : slots_) {
            slot.input.reset(new char[chunkSize_]);
            slot.dictionary.reset(new char[ParallelDeflate::kDictionarySize]);
            slot.outputRoom = ChunkDeflater::outputRoom(chunkSize_);
            slot.output.reset(new char[slot.outputRoom]);
        }
        for (unsigned i = 0; i < workers; ++i) {
            try {
                threads_.emplace_back(&Compressor::work, this);
            } catch (const std::system_error&) {
                break;  // what could not be started is done without
            }
        }
        if (!threads_.empty()) {
            try {
                threads_.emplace_back(&Compressor::read, this);
                return;
            } catch (const std::system_error&) {
            }
            stopThreads();
        }
        slots_.resize(1);
    }

    ~Compressor() { stopThreads(); }

    int run() { return threads_.empty() ? runAlone() : writeInOrder(); }

private:
    // Without threads: read, deflate and write each chunk in turn.
    int runAlone()
    {
        ChunkDeflater deflater(level_);
        Slot& slot = slots_[0];
        for (std::uint64_t sequence = 0;; ++sequence) {
            if (!fill(slot, sequence) || !deflater.deflateChunk(slot))
                return 0;
            out_.write(slot.output.get(), slot.outputSize);
            if (!out_.good())
                return 0;
            if (slot.last)
                return 1;
        }
    }

    // The calling thread: every chunk in order, as soon as it is deflated.
    int writeInOrder()
    {
        for (std::uint64_t sequence = 0;; ++sequence) {
            Slot& slot = slots_[sequence % slots_.size()];
            bool last;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                writing_ = sequence;
                deflated_.wait(lock, [&slot] {
                    return slot.state == SlotState::Done || slot.state == SlotState::Failed;
                });
                if (slot.state == SlotState::Failed)
                    return 0;
                last = slot.last;
            }
            out_.write(slot.output.get(), slot.outputSize);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                slot.state = SlotState::Free;
            }
            freed_.notify_one();
            if (!out_.good())
                return 0;
            if (last)
                return 1;
        }
    }

    // The reader thread: fills each slot as soon as it is free, in order, until the source
    // ends or fails.
    void read()
    {
        for (std::uint64_t sequence = 0;; ++sequence) {
            Slot& slot = slots_[sequence % slots_.size()];
            {
                std::unique_lock<std::mutex> lock(mutex_);
                freed_.wait(lock, [this, &slot] { return stop_ || slot.state == SlotState::Free; });
                if (stop_)
                    return;
            }
            const bool ok = fill(slot, sequence) != 0;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                if (ok) {
                    slot.state = SlotState::Filled;
                    filled_ = sequence + 1;
                } else {
                    slot.state = SlotState::Failed;
                }
            }
            if (ok)
                filledChunk_.notify_one();
            else
                deflated_.notify_one();  // the writer stops at the failed slot
            if (!ok || slot.last)
                return;
        }
    }

    void work()
    {
        ChunkDeflater deflater(level_);
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            filledChunk_.wait(lock, [this] { return stop_ || nextToDeflate_ < filled_; });
            if (stop_)
                return;
            const std::uint64_t sequence = nextToDeflate_++;
            Slot& slot = slots_[sequence % slots_.size()];
            lock.unlock();
            const bool ok = deflater.deflateChunk(slot) != 0;
            lock.lock();
            slot.state = ok ? SlotState::Done : SlotState::Failed;
            // The writer takes the chunks in order: a later one waits until it gets there.
            if (sequence == writing_)
                deflated_.notify_one();
        }
    }

    // Reads the next chunk into slot; the chunk is the last when the source ends in it.
    // Its dictionary is the end of the chunk before it, still intact in its slot (the slot
    // after it in the ring is refilled only after this one).
    int fill(Slot& slot, std::uint64_t sequence)
    {
        slot.dictionarySize = 0;
        if (sequence > 0) {
            const Slot& previous = slots_[(sequence - 1) % slots_.size()];
            std::uint32_t take = previous.inputSize < ParallelDeflate::kDictionarySize
                                     ? previous.inputSize
                                     : ParallelDeflate::kDictionarySize;
            // A short previous chunk is the last one, so this case only arises when a chunk
            // of the full size came before.
            std::memcpy(slot.dictionary.get(),
                        previous.input.get() + previous.inputSize - take, take);
            slot.dictionarySize = take;
        }
        slot.inputSize = 0;
        slot.last = false;
        while (slot.inputSize < chunkSize_) {
            long got = source_(slot.input.get() + slot.inputSize, chunkSize_ - slot.inputSize);
            if (got < 0)
                return 0;
            if (got == 0) {
                slot.last = true;
                break;
            }
            slot.inputSize += static_cast<std::uint32_t>(got);
        }
        return 1;
    }

    void stopThreads()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        freed_.notify_all();
        filledChunk_.notify_all();
        deflated_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
        threads_.clear();
    }

    const ParallelDeflate::Source& source_;
    OutputStream& out_;
    const int level_;
    const std::uint32_t chunkSize_;
    std::vector<Slot> slots_;
    std::vector<std::thread> threads_;  // the workers, then the reader
    std::mutex mutex_;
    // Each waits for one thing, so that a change wakes only the thread it concerns: a wake-up
    // is a round trip through the system (under Wine, through its server) that would take a
    // core from the workers. The reader waits for freed_, the workers for filledChunk_, the
    // writer for deflated_ (a finished chunk, or a failed one).
    std::condition_variable freed_;
    std::condition_variable filledChunk_;
    std::condition_variable deflated_;
    bool stop_;
    std::uint64_t filled_;         // chunks handed to the workers
    std::uint64_t nextToDeflate_;  // the next chunk a worker takes
    std::uint64_t writing_;        // the chunk the writer writes next (or waits for)
};

} // namespace

unsigned ParallelDeflate::defaultWorkers()
{
    unsigned processors = std::thread::hardware_concurrency();
    if (processors == 0)
        processors = 1;
    return processors < kMaxWorkers ? processors : kMaxWorkers;
}

int ParallelDeflate::deflateBlocks(const Source& source, OutputStream& out, int level,
                                   unsigned workers, std::uint32_t chunkSize)
{
    if (level < 1 || level > 9 || chunkSize < kDictionarySize)
        return 0;
    if (workers > kMaxWorkers)
        workers = kMaxWorkers;
    Compressor compressor(source, out, level, workers, chunkSize);
    return compressor.run();
}

int ParallelDeflate::compress(const Source& source, OutputStream& out, int level,
                              unsigned workers, std::uint32_t chunkSize)
{
    // The trailer's CRC and length, taken as the source hands its bytes out.
    uLong crc = crc32(0L, Z_NULL, 0);
    std::uint64_t length = 0;
    const Source counted = [&source, &crc, &length](char* buffer, std::uint32_t size) -> long {
        const long got = source(buffer, size);
        if (got > 0) {
            crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer), static_cast<uInt>(got));
            length += static_cast<std::uint64_t>(got);
        }
        return got;
    };
    GzipFrame::writeHeader(out);
    if (!deflateBlocks(counted, out, level, workers, chunkSize))
        return 0;
    return GzipFrame::writeEnd(out, 0, 1, static_cast<std::uint32_t>(crc), length);
}
