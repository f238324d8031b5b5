// ProjectRecord: what an installer knows about the product it installs: the items, the
// registry keys to create, the product information shown to the user, the optional install
// password, the option flags and the installer's options. The creation pipeline fills one from
// the builder's project and writes it into the installer image (ImageHeader derives from it and
// replaces write); the installer reads it back from its own file.
//
// Stream form:
//   item count, blank, the items (ProjectItem, current layout);
//   registry variable count, blank, each RegistryKey ("0x80000002 " and the key path);
//   company, product, version, disclaimer, program folder, option flags (stream forms);
//   the install password in its stored form, the password prompt (stream forms);
//   ProjectOptions (program path, option word, background colour, text colour).
#ifndef PK_PROJECT_PROJECTRECORD_H
#define PK_PROJECT_PROJECTRECORD_H

#include "base/InputStream.h"
#include "base/OutputStream.h"
#include "base/zstring.h"
#include "project/ProjectItem.h"
#include "project/ProjectOptions.h"
#include "project/RegistryKey.h"
#include "project/ShortcutInfo.h"

#include <vector>

class ProjectRecord {
public:
    static const char kDefaultFlags[];  // "----------"
    // Positions of the option flags ("+" on).
    static constexpr unsigned kUninstallFlag = 0;      // copied into the uninstall record's flags
    static constexpr unsigned kVersionedFoldersFlag = 1;  // product and version as folder levels

    // Company "No Company Name", product "Undefined Product Name", version "Version 1.0",
    // disclaimer "Place your disclaimer here", program folder = the product name, empty
    // password and prompt, flags "----------", default options, empty lists.
    ProjectRecord();
    virtual ~ProjectRecord() {}

    // ---- product information (set and get) ----
    virtual void setCompanyName(const char* text);
    // When the program folder equals the current product name (with letter case) it follows
    // the new name; a program folder given a name of its own stays as it is.
    virtual void setProductName(const char* text);
    virtual void setVersionName(const char* text);
    virtual void setDisclaimer(const char* text);
    virtual void setProgramFolder(const char* text);
    virtual void setPassword(const char* password, const char* prompt);
    // The getters copy the field into out and return its text.
    virtual const char* getCompanyName(zstring& out) const;
    virtual const char* getProductName(zstring& out) const;
    virtual const char* getVersionName(zstring& out) const;
    virtual const char* getDisclaimer(zstring& out) const;
    virtual const char* getProgramFolder(zstring& out) const;
    virtual const char* getPassword(zstring& out) const;
    virtual const char* getPasswordPrompt(zstring& out) const;

    // Writes the stream form above. 1 when the stream is still good.
    virtual int write(OutputStream& os) const;
    // The stream form's fields after the item list (registry variables onwards). 1 when the
    // stream is still good.
    int writeAfterItems(OutputStream& os) const;
    // Reads the stream form, items in the current layout (a record is only ever written by
    // the current writer, whatever file version the process last read). Stops at the first failed field;
    // the lists keep the entries read before it and the fields read before it stay. A count
    // that the rest of the stream cannot hold fails the stream before anything is read for
    // it. 1 when everything was read.
    virtual int read(InputStream& is);

    // Read-only views of the fields.
    const zstring& companyName() const { return company_; }
    const zstring& productName() const { return product_; }
    const zstring& versionName() const { return version_; }
    const zstring& disclaimer() const { return disclaimer_; }
    const zstring& programFolder() const { return programFolder_; }
    const zstring& password() const { return password_; }
    const zstring& passwordPrompt() const { return passwordPrompt_; }

    // ---- option flags ----
    const zstring& optionFlags() const { return flags_; }
    void setOptionFlags(const zstring& flags) { flags_ = flags; }
    // "+" at position; a position past the stored text reads as off.
    bool optionFlag(unsigned position) const;
    // Sets "+" or "-"; a shorter text is first padded with "-" to ten characters.
    void setOptionFlag(unsigned position, bool on);

    ProjectOptions& options() { return options_; }
    const ProjectOptions& options() const { return options_; }

    // ---- items ----
    unsigned itemCount() const { return static_cast<unsigned>(items_.size()); }
    // The item at index; addressing an index past the end grows the list to it.
    ProjectItem& item(unsigned index);
    const ProjectItem& itemAt(unsigned index) const { return items_[index]; }
    void appendItem(const ProjectItem& item) { items_.push_back(item); }
    void clearItems() { items_.clear(); }
    std::vector<ProjectItem>& items() { return items_; }
    const std::vector<ProjectItem>& items() const { return items_; }

    // The next item at or after start whose shortcut is not empty: shortcut receives a copy of
    // its shortcut with the target path set to where the item's file is installed below
    // destination and the working directory set to that path's folder. Returns the index
    // after that item, or -1 when there is none (or start is negative).
    int nextShortcut(const zstring& destination, ShortcutInfo& shortcut, int start) const;

    // ---- registry variables ----
    unsigned registryCount() const { return static_cast<unsigned>(registry_.size()); }
    // The variable at index; addressing an index past the end grows the list to it.
    RegistryKey& registryKey(unsigned index);
    void appendRegistryKey(const RegistryKey& key) { registry_.push_back(key); }
    void clearRegistry() { registry_.clear(); }
    const std::vector<RegistryKey>& registryKeys() const { return registry_; }

    // The stored form of an install password: byte i gets key byte (i mod 11) added and 0x33
    // subtracted, on 8 bits. The key bytes all lie between 0x14 and 0x32, so no byte a user
    // can type (32 to 255) is ever stored as a NUL. decode undoes encode.
    static zstring encodePassword(const zstring& password);
    static zstring decodePassword(const zstring& stored);

private:
    std::vector<ProjectItem> items_;
    std::vector<RegistryKey> registry_;
    zstring company_;
    zstring product_;
    zstring version_;
    zstring disclaimer_;
    zstring programFolder_;
    zstring password_;
    zstring passwordPrompt_;
    zstring flags_;
    ProjectOptions options_;
};

#endif
