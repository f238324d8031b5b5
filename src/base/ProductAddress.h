// The product's own web address, fixed when the program is built: the CMake setting
// PK_PRODUCT_ADDRESS, empty by default. Everything that would send a user to the product's
// pages asks hasProductAddress() first: the builder greys "Visit Website" and the installer
// makes no web link in the program group when the program carries no address, so no one is
// ever sent to an address that does not exist.
//
//     cmake -B build/win32 -DPK_PRODUCT_ADDRESS=https://example.org/parcelkit ...
#ifndef PK_BASE_PRODUCTADDRESS_H
#define PK_BASE_PRODUCTADDRESS_H

// The address as it was given to the build ("" when none was).
const char* productAddress();

// True when the program carries an address (a non-empty one).
bool hasProductAddress();

#endif
