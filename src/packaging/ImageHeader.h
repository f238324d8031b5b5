// ImageHeader: the record an installer image carries between the stub and the archive: the
// payload marker followed by a ProjectRecord (items, registry variables, product information,
// password, option flags and options). The builder fills one per creation and writes it right
// after the stub copy; the installer finds the marker by searching and reads the record back
// through ProjectRecord::read (the marker has been consumed by the search by then).
//
// The marker is formed at run time from its format and number, so the program's own bytes hold
// only the format and never the formed marker: a search through a stub without payload never
// finds one. No other source of this program may spell the formed marker out either.
#ifndef PK_PACKAGING_IMAGEHEADER_H
#define PK_PACKAGING_IMAGEHEADER_H

#include "base/OutputStream.h"
#include "base/zstring.h"
#include "project/ProjectRecord.h"

#include <functional>

class ImageHeader : public ProjectRecord {
public:
    static const char kMarkerFormat[];    // "^@RarezizuData%04d@^"
    static const int kMarkerNumber = 1026;
    static const unsigned kMarkerLength = 20;

    // A default record and the formed marker.
    ImageHeader();

    // The formed marker text, kMarkerLength characters.
    static zstring formMarker();
    const zstring& marker() const { return marker_; }

    // The marker's characters raw (no length, no terminator), then the project record.
    // 1 when the stream is still good.
    int write(OutputStream& os) const override;
    // The same with the item list written by writeItems (the count, then every item, as
    // ProjectItem::writeList writes them) in place of the header's own list: the builder
    // streams its items from the project instead of copying them all into the header.
    int write(OutputStream& os, const std::function<void(OutputStream&)>& writeItems) const;

    // Empties the item and registry lists (after a creation, so the next starts empty).
    void clearLists();

private:
    zstring marker_;
};

#endif
