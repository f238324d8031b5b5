#include "base/ProductAddress.h"

// The build defines PK_PRODUCT_ADDRESS for this file alone (src/base/CMakeLists.txt), so a
// new address rebuilds one object.
#ifndef PK_PRODUCT_ADDRESS
#define PK_PRODUCT_ADDRESS ""
#endif

namespace {
const char kProductAddress[] = PK_PRODUCT_ADDRESS;
}

const char* productAddress()
{
    return kProductAddress;
}

bool hasProductAddress()
{
    return kProductAddress[0] != '\0';
}
