#!/usr/bin/env python3
"""Writes the benchmarks' corpus: a deterministic tree of mixed files.

    make_corpus.py <folder> [megabytes] [mixed|many]

The same arguments always give the same bytes. Two profiles:

mixed (the default): few large files and one very deep chain. By share of its size:
  text/     about 35 %: prose-like text, a few large files and many small ones
  bin/      about 30 %: executable-like binaries (repeated code blocks, tables, zero runs)
  packed/   about 25 %: already-compressed files (deflate streams and random bytes)
  deep/     a folder tree 40 levels deep with a small file on every level
  small/    about 10 %: many small files of every kind above
  empty/    empty files

many: a product of many files, as real ones are (about 35 files per megabyte: 6,900 files for
200 MB). Sizes follow a long tail (most files a few KB, a few of several MB); a third of the
bytes are already compressed; a tree of modules, each with its own sub-folders, goes 10 to 14
levels deep, and about 240 files per megabyte of folders (one folder for every 6 files or so).

The file <folder>.stamp beside it records the arguments; a corpus with a matching stamp is kept.
"""
import os
import random
import shutil
import sys
import zlib

VERSION = 1


def vocabulary(rng):
    letters = "etaoinshrdlcumwfgypbvkjxqz"
    weights = [12, 9, 8, 7.5, 7, 6.7, 6.3, 6, 4.3, 4, 2.8, 2.8, 2.4, 2.4, 2.2, 2, 2, 1.9,
               1.5, 1, 0.8, 0.15, 0.15, 0.1, 0.1, 0.07]
    words = set()
    while len(words) < 6000:
        n = rng.choice([1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 7, 8, 9, 10, 12])
        words.add("".join(rng.choices(letters, weights, k=n)))
    words = sorted(words)
    rng.shuffle(words)
    # Zipf-like weights: the first words are by far the most common.
    cum = []
    total = 0.0
    for rank in range(len(words)):
        total += 1.0 / (rank + 1)
        cum.append(total)
    return words, cum


def prose(rng, words, cum, size):
    out = []
    length = 0
    while length < size:
        n = rng.randint(6, 22)
        sentence = rng.choices(words, cum_weights=cum, k=n)
        sentence[0] = sentence[0].capitalize()
        line = " ".join(sentence) + rng.choice([".", ".", ".", ",", "?", "!"])
        if rng.random() < 0.15:
            line += "\r\n\r\n"
        else:
            line += " "
        out.append(line)
        length += len(line)
    return "".join(out).encode("ascii")[:size]


def binary(rng, blocks, size):
    out = bytearray()
    while len(out) < size:
        kind = rng.random()
        if kind < 0.6:
            out += rng.choice(blocks)
        elif kind < 0.75:
            # a table of small numbers
            n = rng.randint(64, 1024)
            out += b"".join(rng.randrange(0, 4096).to_bytes(4, "little") for _ in range(n))
        elif kind < 0.85:
            out += bytes(rng.randint(16, 4096))
        else:
            out += rng.randbytes(rng.randint(256, 8192))
    return bytes(out[:size])


def code_blocks(rng):
    # Byte frequencies of machine code: a few very common opcodes and operands.
    common = list(range(0x40, 0x60)) + [0x00, 0x8B, 0x89, 0xE8, 0xFF, 0x83, 0xC3, 0x0F, 0x85,
                                        0x84, 0x74, 0x75, 0xEB, 0x8D, 0x48, 0x24, 0x04, 0x08]
    weights = [1] * 32 + [20, 12, 10, 8, 8, 8, 3, 5, 4, 3, 4, 4, 3, 6, 5, 5, 5, 5]
    return [bytes(rng.choices(common, weights, k=rng.randint(512, 4096))) for _ in range(300)]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def make(folder, megabytes):
    rng = random.Random(20240607)
    total = megabytes * 1024 * 1024
    words, cum = vocabulary(rng)
    blocks = code_blocks(rng)

    # text: large files
    budget = int(total * 0.35)
    i = 0
    while budget > 0:
        size = min(budget, rng.randint(1_000_000, 3_000_000))
        write(os.path.join(folder, "text", "doc%03d.txt" % i), prose(rng, words, cum, size))
        budget -= size
        i += 1

    # bin
    budget = int(total * 0.30)
    i = 0
    while budget > 0:
        size = min(budget, rng.randint(1_000_000, 5_000_000))
        write(os.path.join(folder, "bin", "prog%03d.exe" % i), binary(rng, blocks, size))
        budget -= size
        i += 1

    # packed: deflate streams of text and plain random bytes
    budget = int(total * 0.25)
    i = 0
    while budget > 0:
        if i % 2 == 0:
            data = zlib.compress(prose(rng, words, cum, rng.randint(2_000_000, 8_000_000)), 6)
            name = "archive%03d.gz" % i
        else:
            data = rng.randbytes(rng.randint(1_000_000, 4_000_000))
            name = "photo%03d.jpg" % i
        data = data[:budget]
        write(os.path.join(folder, "packed", name), data)
        budget -= len(data)
        i += 1

    # deep tree: one small file per level
    path = os.path.join(folder, "deep")
    for level in range(40):
        path = os.path.join(path, "d%02d" % level)
        write(os.path.join(path, "level%02d.txt" % level), prose(rng, words, cum, rng.randint(100, 3000)))

    # small files of every kind
    budget = int(total * 0.10)
    i = 0
    while budget > 0:
        size = min(budget, rng.randint(200, 40_000))
        kind = i % 3
        if kind == 0:
            data = prose(rng, words, cum, size)
        elif kind == 1:
            data = binary(rng, blocks, size)
        else:
            data = rng.randbytes(size)
        write(os.path.join(folder, "small", "g%02d" % (i % 50), "f%05d.dat" % i), data)
        budget -= size
        i += 1

    # empty files
    for i in range(300):
        write(os.path.join(folder, "empty", "e%02d" % (i % 10), "empty%03d" % i), b"")


def make_many(folder, megabytes):
    rng = random.Random(20261213)
    total = megabytes * 1024 * 1024
    count = max(60, megabytes * 35)
    words, cum = vocabulary(rng)
    blocks = code_blocks(rng)
    # Long-tailed sizes: log-uniform from 64 bytes to 4 MB, scaled to the total afterwards.
    sizes = [int(2 ** rng.uniform(6, 22)) for _ in range(count)]
    scale = total / sum(sizes)
    sizes = [max(1, int(s * scale)) for s in sizes]
    # A third of the bytes already compressed: files picked at random until their share is met.
    packed = set()
    share = 0
    for i in rng.sample(range(count), count):
        if share >= total // 3:
            break
        packed.add(i)
        share += sizes[i]
    # Folders: modules, each a chain of sub-folders 10 to 14 deep with side branches.
    folders = []
    for module in range(max(4, count // 120)):
        depth = rng.randint(10, 14)
        path = os.path.join(folder, "module%03d" % module)
        for level in range(depth):
            path = os.path.join(path, rng.choice(["src", "res", "lib", "data", "doc", "x"]) + "%d" % level)
            folders.append(path)
            for side in range(rng.randint(0, 2)):
                folders.append(os.path.join(path, "side%d" % side))
    for i, size in enumerate(sizes):
        where = rng.choice(folders)
        if i in packed:
            extension = rng.choice([".png", ".cab", ".jpg", ".zip"])
        elif i % 2 == 0:
            extension = rng.choice([".txt", ".xml", ".ini", ".htm"])
        else:
            extension = rng.choice([".dll", ".exe", ".dat"])
        name = "file%05d%s" % (i, extension)
        if i in packed:
            if i % 2 == 0:
                data = zlib.compress(prose(rng, words, cum, size * 3), 6)[:size]
            else:
                data = rng.randbytes(size)
        elif i % 2 == 0:
            data = prose(rng, words, cum, size)
        else:
            data = binary(rng, blocks, size)
        write(os.path.join(where, name), data)


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    folder = sys.argv[1]
    megabytes = int(sys.argv[2]) if len(sys.argv) > 2 else 200
    profile = sys.argv[3] if len(sys.argv) > 3 else "mixed"
    if profile not in ("mixed", "many"):
        print(__doc__, file=sys.stderr)
        return 2
    stamp = "corpus version %d, %d MB\n" % (VERSION, megabytes)
    if profile != "mixed":
        stamp = "corpus version %d, %d MB, %s\n" % (VERSION, megabytes, profile)
    stamp_path = folder.rstrip("/") + ".stamp"
    try:
        with open(stamp_path) as f:
            if f.read() == stamp:
                return 0
    except OSError:
        pass
    shutil.rmtree(folder, ignore_errors=True)
    if profile == "many":
        make_many(folder, megabytes)
    else:
        make(folder, megabytes)
    with open(stamp_path, "w") as f:
        f.write(stamp)
    return 0


if __name__ == "__main__":
    sys.exit(main())
