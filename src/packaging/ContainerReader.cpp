/*
 * Presents a container file as a stream of plain bytes through a ring of kBlocks blocks. open
 * checks the first two bytes to choose between plain reads and gzip inflation, allocates every
 * block and starts work on a worker thread when one can be started. The worker fills blocks in
 * ring order through produce, and underflow hands each filled block to the stream under lock_,
 * waking the worker when it releases the block it held. Without a thread, underflow calls produce
 * itself and uses block 0 alone. finish records damage once the last block is made.
 */
#include "packaging/ContainerReader.h"

#include "base/StreamState.h"

#include <zlib.h>

#include <cstring>

namespace {

// The compressed bytes are read from the file in blocks of this size.
const std::uint32_t kInputBlock = 64 * 1024;

// Precondition: bytes points at two readable bytes; each caller checks that two are there first.
bool startsGzipMember(const unsigned char* bytes)
{
    return bytes[0] == 0x1F && bytes[1] == 0x8B;
}

} // namespace

struct ContainerReader::Inflater {
    z_stream stream;
    std::unique_ptr<unsigned char[]> input{new unsigned char[kInputBlock]};
    bool started = false;       // inflateInit2 succeeded
    bool inputEnded = false;    // the file has no more bytes
    bool memberEnded = false;   // the member's trailer has been read and checked
    bool done = false;          // no more plain bytes will come
    bool failed = false;        // they stopped through damage or a failed read

    Inflater()
    {
        std::memset(&stream, 0, sizeof stream);
        // Window bits 15 + 16: a gzip member, its header and trailer checked by zlib.
        started = inflateInit2(&stream, 15 + 16) == Z_OK;
        // A failed inflateInit2 leaves the inflater done and failed, so the first produce returns
        // 0 and finish marks the container damaged.
        if (!started)
            failed = done = true;
    }
    ~Inflater()
    {
        if (started)
            inflateEnd(&stream);
    }
};

ContainerReader::ContainerReader()
    : compressed_(false), fileSize_(0), readFailed_(false), ready_(0), nextFill_(0), nextTake_(0), held_(0),
      holding_(false), finished_(false), stopping_(false), damaged_(false), threaded_(false),
      taken_(0)
{
}

ContainerReader::~ContainerReader()
{
    // stopping_ is set under the lock to wake a worker waiting on a full ring; the join must come
    // before the blocks and the file it uses are destroyed.
    if (threaded_) {
        {
            std::lock_guard<std::mutex> hold(lock_);
            stopping_ = true;
        }
        changed_.notify_all();
        worker_.join();
    }
}

int ContainerReader::open(const char* path)
{
    if (file_.is_open() || !file_.open(path))
        return 0;
    file_.seekg(0, StreamState::end);
    const std::int64_t size = file_.tellg();
    file_.seekg(0);
    if (size < 0 || !file_)
        return 0;
    fileSize_ = static_cast<std::uint64_t>(size);
    unsigned char magic[2] = {0, 0};
    file_.read(reinterpret_cast<char*>(magic), 2);
    compressed_ = file_.gcount() == 2 && startsGzipMember(magic);
    // A file shorter than two bytes leaves the stream in eof/fail; clearing it lets the seek back
    // to 0 and later reads work.
    file_.clear();
    file_.seekg(0);
    if (compressed_)
        inflater_.reset(new Inflater);
    // underflow takes the first block's buffer as the sign that open succeeded.
    for (Block& block : blocks_)
        block.bytes.reset(new char[kBlockSize]);
    try {
        worker_ = std::thread(&ContainerReader::work, this);
        threaded_ = true;
    } catch (...) {
        threaded_ = false;  // the reader's own thread makes every block
    }
    return 1;
}

void ContainerReader::refillInput()
{
    Inflater& in = *inflater_;
    // Unread compressed bytes move to the front, e.g. 100 bytes left at offset 65436 move to 0 and
    // the read asks for 65436 more.
    if (in.stream.avail_in > 0 && in.stream.next_in != in.input.get())
        std::memmove(in.input.get(), in.stream.next_in, in.stream.avail_in);
    in.stream.next_in = in.input.get();
    const std::uint32_t kept = in.stream.avail_in;
    file_.read(reinterpret_cast<char*>(in.input.get()) + kept,
               static_cast<std::int64_t>(kInputBlock - kept));
    const std::uint32_t got = static_cast<std::uint32_t>(file_.gcount());
    in.stream.avail_in = kept + got;
    // Reaching the end also fails the stream, so only bad(), a failed read, counts as damage.
    if (got == 0 || !file_) {
        in.inputEnded = true;
        if (file_.bad())
            in.failed = in.done = true;
    }
}

std::uint32_t ContainerReader::inflateInto(char* out, std::uint32_t room)
{
    Inflater& in = *inflater_;
    std::uint32_t made = 0;
    while (made < room && !in.done) {
        if (in.memberEnded) {
            // Another member follows only where the next two bytes are the gzip bytes.
            if (in.stream.avail_in < 2 && !in.inputEnded) {
                refillInput();
                continue;
            }
            if (in.stream.avail_in >= 2 && startsGzipMember(in.stream.next_in)) {
                inflateReset(&in.stream);
                in.memberEnded = false;
                continue;
            }
            in.done = true;
            break;
        }
        if (in.stream.avail_in == 0) {
            if (in.inputEnded) {
                in.failed = in.done = true;  // cut before the member's trailer
                break;
            }
            refillInput();
            continue;
        }
        in.stream.next_out = reinterpret_cast<unsigned char*>(out + made);
        in.stream.avail_out = room - made;
        const int result = inflate(&in.stream, Z_NO_FLUSH);
        // made is recomputed from avail_out because inflate advanced next_out itself.
        made = room - in.stream.avail_out;
        // Z_BUF_ERROR only means no progress; it is not damage when the input is used up (the loop
        // refills) or the output is full (the loop ends).
        if (result == Z_STREAM_END)
            in.memberEnded = true;
        else if (result != Z_OK &&
                 !(result == Z_BUF_ERROR && (in.stream.avail_in == 0 || in.stream.avail_out == 0)))
            in.failed = in.done = true;
    }
    return made;
}

int ContainerReader::produce(Block& block)
{
    if (compressed_) {
        block.size = inflateInto(block.bytes.get(), kBlockSize);
        // A compressed block may hold bytes even when this returns 0.
        return inflater_->done ? 0 : 1;
    }
    file_.read(block.bytes.get(), kBlockSize);
    block.size = static_cast<std::uint32_t>(file_.gcount());
    if (file_.bad())
        readFailed_ = true;
    // A block shorter than kBlockSize means the plain file has ended.
    return block.size == kBlockSize && file_ ? 1 : 0;
}

void ContainerReader::work()
{
    for (;;) {
        std::unique_lock<std::mutex> hold(lock_);
        // The held block counts against the ring, so the worker never overwrites it: with 4
        // blocks, 3 ready plus 1 held makes it wait.
        changed_.wait(hold, [this] { return stopping_ || ready_ + (holding_ ? 1 : 0) < kBlocks; });
        if (stopping_)
            return;
        const unsigned index = nextFill_;
        hold.unlock();
        // produce runs unlocked so the reader can take blocks meanwhile; it writes only the block
        // at nextFill_, which the reader neither holds nor has waiting.
        const int more = produce(blocks_[index]);
        hold.lock();
        // An empty last block is not published, so the reader never takes a block of size 0.
        if (blocks_[index].size > 0) {
            nextFill_ = (nextFill_ + 1) % kBlocks;
            ++ready_;
        }
        // finish runs under the lock and before the notify, so a reader woken by finished_ already
        // sees damaged_.
        if (!more)
            finish();
        hold.unlock();
        changed_.notify_all();
        if (!more)
            return;
    }
}

void ContainerReader::finish()
{
    finished_ = true;
    if (readFailed_ || (inflater_ && inflater_->failed))
        damaged_ = true;
}

bool ContainerReader::underflow()
{
    if (!blocks_[0].bytes)
        return false;  // never opened
    if (!threaded_) {
        if (holding_) {
            // taken_ grows by each released block's size, so it counts the plain bytes before the
            // next block.
            taken_ += blocks_[held_].size;
            holding_ = false;
        }
        emptyWindow(taken_);
        if (finished_)
            return false;
        const int more = produce(blocks_[0]);
        if (!more)
            finish();
        if (blocks_[0].size == 0)
            return false;
        held_ = 0;
        holding_ = true;
    } else {
        std::unique_lock<std::mutex> hold(lock_);
        if (holding_) {
            taken_ += blocks_[held_].size;
            holding_ = false;
            changed_.notify_all();
        }
        emptyWindow(taken_);
        // Blocks that are still ready are served after finished_; only an empty ring ends the
        // stream.
        changed_.wait(hold, [this] { return ready_ > 0 || finished_; });
        if (ready_ == 0)
            return false;
        held_ = nextTake_;
        nextTake_ = (nextTake_ + 1) % kBlocks;
        --ready_;
        holding_ = true;
    }
    const Block& block = blocks_[held_];
    begin_ = next_ = block.bytes.get();
    end_ = begin_ + block.size;
    return true;
}

std::uint64_t ContainerReader::skipToEnd()
{
    // Counts what is left of the current block, then each later block in full.
    std::uint64_t left = static_cast<std::uint64_t>(end_ - next_);
    next_ = end_;
    while (underflow()) {
        left += static_cast<std::uint64_t>(end_ - next_);
        next_ = end_;
    }
    return left;
}

bool ContainerReader::damaged() const
{
    std::lock_guard<std::mutex> hold(lock_);
    return damaged_;
}
