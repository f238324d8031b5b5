// ContainerReader: the plain bytes of an archive container file, as an input stream, without
// writing anything: the file is left as it is.
//
// A container that starts with the two gzip bytes is inflated as it is read; any other file is
// read as it stands. Either way a worker thread reads (and inflates) a few blocks ahead of the
// reader, so that the reading and inflating overlap with whatever the reader does with the
// bytes (writing files); memory stays at a fixed ring of blocks whatever the container's size.
// When no thread can be started the blocks are made on the reader's own thread instead.
//
// A compressed container ends at the end of its last gzip member: bytes behind a member that do
// not start another one are ignored, as the gzip reader ignores them (a signed installer pads
// its payload). Damage (data that does not inflate, a stream cut before its trailer, a trailer
// whose check value or length does not match, a failed read) ends the bytes there and makes
// damaged() true; the bytes handed out before it are those the stream held.
//
// The stream position (tellg) counts plain bytes from the container's start; seeking is only
// possible inside the block being read. Platform-free: the file is opened through the file-system
// edge.
#ifndef PK_PACKAGING_CONTAINERREADER_H
#define PK_PACKAGING_CONTAINERREADER_H

#include "base/FileInputStream.h"
#include "base/InputStream.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class ContainerReader : public InputStream {
public:
    // The plain bytes move in blocks of this size; the worker keeps at most kBlocks - 1 of them
    // ready ahead of the one being read.
    static const std::uint32_t kBlockSize = 128 * 1024;
    static const unsigned kBlocks = 4;

    ContainerReader();
    // Stops the worker (it may be blocked on a full ring) and closes the file.
    ~ContainerReader() override;
    ContainerReader(const ContainerReader&) = delete;
    ContainerReader& operator=(const ContainerReader&) = delete;

    // Opens the container at path and starts reading ahead. 1 when it could be opened; a
    // reader is opened once.
    int open(const char* path);
    // True when the container is gzip-compressed (known after open).
    bool compressed() const { return compressed_; }
    // The size of the container file (known after open): for a plain container, the count of
    // its plain bytes.
    std::uint64_t fileSize() const { return fileSize_; }

    // Takes every plain byte that is left and drops it (the stream's state stays as it is).
    // Returns their count; afterwards damaged() tells whether the container ended cleanly.
    std::uint64_t skipToEnd();
    // True when the bytes ended early through damage or a failed read. Final once the reader
    // has met the end of the bytes (a read ran into the end, or after skipToEnd).
    bool damaged() const;

protected:
    bool underflow() override;

private:
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::uint32_t size = 0;
    };
    // Fills block with the next plain bytes (fewer than a whole block only at the end). 0 once
    // there is nothing more (the end, or damage: damaged_ set).
    int produce(Block& block);
    // Inflating: fills out with up to room plain bytes; returns the count (0 at the end).
    std::uint32_t inflateInto(char* out, std::uint32_t room);
    // Refills the compressed input, keeping its unread bytes at the front.
    void refillInput();
    void work();
    // After the last block: the outcome goes where the reader sees it.
    void finish();

    FileInputStream file_;
    bool compressed_;
    std::uint64_t fileSize_;
    // Inflate state (worker side only).
    struct Inflater;
    std::unique_ptr<Inflater> inflater_;

    Block blocks_[kBlocks];
    bool readFailed_;     // a plain read failed (the making side's own flag)
    mutable std::mutex lock_;
    std::condition_variable changed_;
    unsigned ready_;      // filled blocks the reader has not taken
    unsigned nextFill_;   // the block the worker fills next
    unsigned nextTake_;   // the block the reader takes next
    unsigned held_;       // the block the reader reads from, while holding_
    bool holding_;        // the reader holds the block before nextTake_
    bool finished_;       // the worker made its last block
    bool stopping_;       // the reader is going: the worker ends at once
    bool damaged_;
    bool threaded_;
    std::thread worker_;
    std::uint64_t taken_;  // plain bytes of the blocks taken before the one held
};

#endif
