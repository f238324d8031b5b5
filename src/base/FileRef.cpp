/*
 * Holds a path kept absolute and at most one stream opened on it. openRead and openWrite each
 * close the current stream before handing out a new one. The stream is owned here and released by
 * close, assignment and destruction, while copies take only the flag and the path.
 */
#include "base/FileRef.h"

#include "base/FileSystem.h"
#include "base/Paths.h"

const char FileRef::kDefaultFileName[] = "default.file";

FileRef::FileRef() : flag_(0), path_(kDefaultFileName)
{
    makeAbsolute(path_);
}

FileRef::FileRef(const FileRef& other) : flag_(other.flag_), path_(other.path_) {}

FileRef& FileRef::operator=(const FileRef& other)
{
    if (this != &other) {
        close();
        flag_ = other.flag_;
        path_ = other.path_;
    }
    return *this;
}

FileRef::~FileRef()
{
    close();
}

int FileRef::setPath(const char* text)
{
    // Working on a copy keeps path_ unchanged when makeAbsolute rejects text.
    zstring candidate(text);
    if (!makeAbsolute(candidate))
        return 0;
    path_ = candidate;
    return 1;
}

bool FileRef::isDefault() const
{
    return fileNameOf(path_).equals(kDefaultFileName, 1);
}

void FileRef::close()
{
    in_.reset();
    out_.reset();
}

StreamState* FileRef::stream()
{
    if (in_)
        return in_.get();
    return out_.get();
}

FileInputStream* FileRef::openRead(bool binary)
{
    close();
    std::unique_ptr<FileInputStream> file(new FileInputStream);
    if (!file->open(path_.c_str(), binary))
        return nullptr;
    in_ = std::move(file);
    return in_.get();
}

FileOutputStream* FileRef::openWrite()
{
    close();
    // Its result is ignored: a missing file is no failure here, and the open below decides the
    // outcome.
    deleteFile(path_.c_str());
    std::unique_ptr<FileOutputStream> file(new FileOutputStream);
    if (!file->open(path_.c_str(), FileOutputStream::kCreate))
        return nullptr;
    out_ = std::move(file);
    return out_.get();
}
