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
    if (stream_) {
        if (stream_->is_open())
            stream_->close();
        stream_.reset();
    }
}

std::fstream* FileRef::open(std::ios::openmode mode)
{
    close();
    std::unique_ptr<std::fstream> file(new std::fstream);
    if (!openFile(*file, path_.c_str(), mode))
        return nullptr;
    stream_ = std::move(file);
    return stream_.get();
}

std::fstream* FileRef::openRead(bool binary)
{
    return open(std::ios::in | (binary ? std::ios::binary : std::ios::openmode()));
}

std::fstream* FileRef::openWrite(bool binary)
{
    close();
    deleteFile(path_.c_str());
    return open(std::ios::out | std::ios::trunc | (binary ? std::ios::binary : std::ios::openmode()));
}
