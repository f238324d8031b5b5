// OlderProjectHeader: the signature header that begins the project files of the older builder
// (file versions 1, 4, 5 and 6):
//   six bytes 0xFE "v" "O" "K" "e" 0xFF;
//   a product text in stream form (the older writer put "Parcelkit 6.0");
//   a product identifier in stream form ("PARCELKIT");
//   the file version as an 8-byte IEEE double, little-endian.
// The older body that follows is read by ProjectDocument::readOlderBody.
#ifndef PK_PROJECT_OLDERPROJECTHEADER_H
#define PK_PROJECT_OLDERPROJECTHEADER_H

#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/zstring.h"

class OlderProjectHeader {
public:
    static const unsigned char kSignature[6];
    static constexpr unsigned kSignatureSize = 6;

    OlderProjectHeader() : productText_("Parcelkit 6.0"), productId_("PARCELKIT"), fileVersion_(6.0) {}

    const zstring& productText() const { return productText_; }
    void setProductText(const char* text) { productText_ = text; }
    const zstring& productId() const { return productId_; }
    void setProductId(const char* text) { productId_ = text; }
    double fileVersion() const { return fileVersion_; }
    void setFileVersion(double version) { fileVersion_ = version; }

    // 1 when bytes (at least kSignatureSize of them) begin with the signature.
    static int hasSignature(const unsigned char* bytes, unsigned size);

    // Reads and checks the six signature bytes; 0 (stream failed) when they differ or are
    // missing.
    static int readSignature(InputStream& is);
    // Reads the product text, identifier and version behind the signature; the fields change
    // only when all three were read. 1 when they were.
    int readFields(InputStream& is);
    // Writes the whole header. 1 when the stream is still good.
    int write(OutputStream& os) const;

    // 1 when the version is one whose body and item layout can be read: 6, 5, 4 or 1 exactly.
    int isReadableVersion() const;
    // The version as the stream's default formatting of a double writes it (six significant
    // digits, no trailing zeros: 7.0 gives "7", 6.5 gives "6.5").
    zstring versionText() const;

private:
    zstring productText_;
    zstring productId_;
    double fileVersion_;
};

#endif
