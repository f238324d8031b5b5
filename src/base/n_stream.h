// n_stream: a zstring whose plain read and write are the stream form (length, blank, bytes).
// It is the element type of the program's string lists; operator<< and operator>> on an
// n_stream therefore store and load the length-prefixed form.
//
// String list stream form: the count in decimal digits, one blank, then that many texts in
// stream form. writeStringList/readStringList implement it.
#ifndef PK_BASE_N_STREAM_H
#define PK_BASE_N_STREAM_H

#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/zstring.h"

#include <vector>

class n_stream : public zstring {
public:
    n_stream() {}
    n_stream(const char* text) : zstring(text) {}
    n_stream(const zstring& other) : zstring(other) {}
    n_stream(const n_stream& other) : zstring(other) {}
    n_stream(n_stream&& other) noexcept : zstring(static_cast<zstring&&>(other)) {}
    ~n_stream() override {}

    n_stream& operator=(const n_stream& other) { assign(other); return *this; }
    n_stream& operator=(n_stream&& other) noexcept
    {
        zstring::operator=(static_cast<zstring&&>(other));
        return *this;
    }
    n_stream& operator=(const zstring& other) { assign(other); return *this; }
    n_stream& operator=(const char* text) { assign(text); return *this; }

    using zstring::read;
    InputStream& read(InputStream& is) override { return read_stream(is); }
    OutputStream& write(OutputStream& os) const override { return write_stream(os); }
};

// Writes count, blank and every text in stream form. Returns 1 when the stream is still good.
int writeStringList(OutputStream& os, const std::vector<n_stream>& list);
int writeStringList(OutputStream& os, const std::vector<zstring>& list);

// Replaces list by the texts read from the stream form. The count from the stream is never
// used to reserve memory: texts are added as they arrive, and reading stops at the first
// failed text, keeping those read before it. Returns 1 when count and every text were read,
// 0 otherwise (the stream is then failed).
int readStringList(InputStream& is, std::vector<n_stream>& list);
int readStringList(InputStream& is, std::vector<zstring>& list);

#endif
