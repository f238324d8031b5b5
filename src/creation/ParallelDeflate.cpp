#include "creation/ParallelDeflate.h"

#include <zlib.h>

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <ostream>
#include <system_error>
#include <thread>
#include <vector>

const std::uint32_t ParallelDeflate::kChunkSize;
const std::uint32_t ParallelDeflate::kDictionarySize;
const unsigned ParallelDeflate::kMaxWorkers;

namespace {

const int kRawWindowBits = -15;  // raw deflate: the gzip wrapper is written here
const int kMemoryLevel = 8;      // zlib's default, as its gzip writer uses
// The gzip header: magic, deflate, no flags, no time, "maximum compression", OS unknown.
const unsigned char kGzipHeader[10] = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 2, 255};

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
        // Stored blocks: 5 bytes per 16 KiB block at worst, plus the flush's empty block and
        // the final bits.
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
        const int rc = deflate(&stream_, slot.last ? Z_FINISH : Z_SYNC_FLUSH);
        const bool complete = slot.last ? rc == Z_STREAM_END
                                        : rc == Z_OK && stream_.avail_in == 0 &&
                                              stream_.avail_out > 0;
        if (!complete)
            return 0;
        slot.outputSize = slot.outputRoom - stream_.avail_out;
        return 1;
    }

private:
    z_stream stream_;
    bool ready_;
};

void putLittleEndian(std::ostream& out, std::uint32_t value)
{
    const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8),
                           static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
    out.write(bytes, 4);
}

class Compressor {
public:
    Compressor(const ParallelDeflate::Source& source, std::ostream& out, int level,
               unsigned workers, std::uint32_t chunkSize)
        : source_(source), out_(out), level_(level), chunkSize_(chunkSize), stop_(false),
          filled_(0), nextToDeflate_(0)
    {
        const unsigned slotCount = workers == 0 ? 1 : workers + 2;
        slots_.resize(slotCount);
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
        if (threads_.empty() && slots_.size() > 1)
            slots_.resize(1);
    }

    ~Compressor()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }

    int run()
    {
        out_.write(reinterpret_cast<const char*>(kGzipHeader), sizeof kGzipHeader);
        std::uint32_t crc = static_cast<std::uint32_t>(crc32(0L, Z_NULL, 0));
        std::uint32_t length = 0;
        std::uint64_t written = 0;
        const std::uint64_t slotCount = slots_.size();
        for (std::uint64_t sequence = 0;; ++sequence) {
            // The slot's earlier chunk must be out before the slot is filled again.
            while (written + slotCount <= sequence)
                if (!writeNext(written++))
                    return 0;
            Slot& slot = slots_[sequence % slotCount];
            if (!fill(slot, sequence))
                return 0;
            crc = static_cast<std::uint32_t>(
                crc32(crc, reinterpret_cast<const Bytef*>(slot.input.get()), slot.inputSize));
            length += slot.inputSize;  // the trailer keeps the length modulo 2^32
            if (threads_.empty()) {
                if (!deflater_)
                    deflater_.reset(new ChunkDeflater(level_));
                slot.state = deflater_->deflateChunk(slot) ? SlotState::Done : SlotState::Failed;
            } else {
                std::lock_guard<std::mutex> lock(mutex_);
                slot.state = SlotState::Filled;
                filled_ = sequence + 1;
            }
            changed_.notify_all();
            if (slot.last) {
                while (written <= sequence)
                    if (!writeNext(written++))
                        return 0;
                break;
            }
        }
        putLittleEndian(out_, crc);
        putLittleEndian(out_, length);
        return out_.good() ? 1 : 0;
    }

private:
    // Reads the next chunk into slot; the chunk is the last when the source ends in it.
    // Its dictionary is the end of the chunk before it, still intact in its slot.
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

    // Waits until chunk sequence is deflated and writes it out.
    int writeNext(std::uint64_t sequence)
    {
        Slot& slot = slots_[sequence % slots_.size()];
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [&slot] {
                return slot.state == SlotState::Done || slot.state == SlotState::Failed;
            });
            if (slot.state == SlotState::Failed)
                return 0;
            slot.state = SlotState::Free;
        }
        out_.write(slot.output.get(), slot.outputSize);
        return out_.good() ? 1 : 0;
    }

    void work()
    {
        ChunkDeflater deflater(level_);
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            changed_.wait(lock, [this] { return stop_ || nextToDeflate_ < filled_; });
            if (stop_)
                return;
            Slot& slot = slots_[nextToDeflate_ % slots_.size()];
            ++nextToDeflate_;
            lock.unlock();
            const bool ok = deflater.deflateChunk(slot) != 0;
            lock.lock();
            slot.state = ok ? SlotState::Done : SlotState::Failed;
            changed_.notify_all();
        }
    }

    const ParallelDeflate::Source& source_;
    std::ostream& out_;
    const int level_;
    const std::uint32_t chunkSize_;
    std::vector<Slot> slots_;
    std::vector<std::thread> threads_;
    std::unique_ptr<ChunkDeflater> deflater_;  // the calling thread's, without workers
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stop_;
    std::uint64_t filled_;         // chunks handed to the workers
    std::uint64_t nextToDeflate_;  // the next chunk a worker takes
};

} // namespace

unsigned ParallelDeflate::defaultWorkers()
{
    unsigned processors = std::thread::hardware_concurrency();
    if (processors == 0)
        processors = 1;
    return processors < kMaxWorkers ? processors : kMaxWorkers;
}

int ParallelDeflate::compress(const Source& source, std::ostream& out, int level,
                              unsigned workers, std::uint32_t chunkSize)
{
    if (level < 1 || level > 9 || chunkSize < kDictionarySize)
        return 0;
    if (workers > kMaxWorkers)
        workers = kMaxWorkers;
    Compressor compressor(source, out, level, workers, chunkSize);
    return compressor.run();
}
