#include "packaging/ImageHeader.h"

#include "base/OutputStream.h"

#include <cstdio>

const char ImageHeader::kMarkerFormat[] = "^@RarezizuData%04d@^";
const int ImageHeader::kMarkerNumber;
const unsigned ImageHeader::kMarkerLength;

ImageHeader::ImageHeader() : marker_(formMarker())
{
}

zstring ImageHeader::formMarker()
{
    // The number goes through a volatile so that no compiler folds the formatting into a
    // constant: the formed marker must never lie in the program's own bytes.
    volatile int number = kMarkerNumber;
    char text[kMarkerLength + 8];
    std::snprintf(text, sizeof text, kMarkerFormat, static_cast<int>(number));
    return zstring(text);
}

int ImageHeader::write(OutputStream& os) const
{
    os.write(marker_.c_str(), static_cast<std::int64_t>(marker_.length()));
    if (!os)
        return 0;
    return ProjectRecord::write(os);
}

int ImageHeader::write(OutputStream& os,
                       const std::function<void(OutputStream&)>& writeItems) const
{
    os.write(marker_.c_str(), static_cast<std::int64_t>(marker_.length()));
    if (!os)
        return 0;
    writeItems(os);
    return writeAfterItems(os);
}

void ImageHeader::clearLists()
{
    clearItems();
    clearRegistry();
}
