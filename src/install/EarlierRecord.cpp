/*
 * Inspects an earlier installation's record file: take reads it fully into record_, or on any open
 * or read failure clears record_ and moves or copies the file to a free set-aside name. outcome_
 * keeps the result, which writeRecord uses to choose between merging and writing the new record
 * alone, and notice uses for its log line.
 */
#include "install/EarlierRecord.h"

#include "base/FileInputStream.h"
#include "base/FileSystem.h"
#include "install/UninstallRecordMerge.h"

#include <string>

const char EarlierRecord::kSetAsideSuffix[] = ".damaged";

namespace {

// The highest number tried for a set-aside name (".damaged2" ... ".damaged99").
const int kLastSetAsideNumber = 99;

} // namespace

EarlierRecord::EarlierRecord() : outcome_(kNone) {}

EarlierRecord::Outcome EarlierRecord::take(const char* path)
{
    path_ = path;
    setAside_ = zstring();
    record_ = UninstallRecord();
    const std::uint32_t attributes = fileAttributes(path);
    // A missing path, or a folder of that name, counts as no earlier record.
    if (attributes == kInvalidAttributes || (attributes & kAttributeDirectory)) {
        outcome_ = kNone;
        return outcome_;
    }
    int complete = 0;
    {
        // The stream exists only inside this block, so it is gone before setAside moves the file.
        FileInputStream in;
        if (in.open(path))
            complete = record_.read(in);
    }
    if (complete) {
        outcome_ = kRead;
        return outcome_;
    }
    record_ = UninstallRecord();
    outcome_ = setAside() ? kSetAside : kNotSetAside;
    return outcome_;
}

int EarlierRecord::setAside()
{
    for (int number = 1; number <= kLastSetAsideNumber; ++number) {
        zstring target = path_ + kSetAsideSuffix;
        // For "Uninstall.Dat" the names tried are "Uninstall.Dat.damaged", then
        // "Uninstall.Dat.damaged2" onward.
        if (number > 1)
            target.append(std::to_string(number).c_str());
        if (fileAttributes(target.c_str()) != kInvalidAttributes)
            continue;
        if (moveFile(path_.c_str(), target.c_str()) || copyFile(path_.c_str(), target.c_str(), 0)) {
            setAside_ = target;
            return 1;
        }
        // The first free name that can be neither moved nor copied to ends the search; later
        // numbers are not tried.
        return 0;
    }
    return 0;
}

int EarlierRecord::writeRecord(const UninstallRecord& newer, const char* path) const
{
    if (outcome_ == kRead)
        return UninstallRecordMerge::merge(record_, newer).writeFile(path);
    return newer.writeFile(path);
}

zstring EarlierRecord::notice() const
{
    switch (outcome_) {
    case kSetAside:
        return "The uninstall record of an earlier installation is unreadable or damaged: kept as " +
               setAside_ + "; the new record lists this installation only.";
    case kNotSetAside:
        return "The uninstall record of an earlier installation is unreadable or damaged and "
               "could not be renamed aside: " +
               path_ + "; the new record lists this installation only.";
    default:
        return zstring();
    }
}
