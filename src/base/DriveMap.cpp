/*
 * Keeps one root per drive letter in roots_ (index 0 for A up to 25 for Z), with count_ counting
 * the letters that are set. It converts paths both ways by swapping the drive prefix for its root
 * and changing the separators. The map the file-system edge uses lives in g_map and is replaced by
 * copy in useDriveMap.
 */
#include "base/DriveMap.h"

#include <cctype>

namespace {

int letterIndex(char letter)
{
    // "e" and "E" both give 4; any other character gives -1.
    const int upper = std::toupper(static_cast<unsigned char>(letter));
    return upper >= 'A' && upper <= 'Z' ? upper - 'A' : -1;
}

// Whether root holds path ("/a" holds "/a" and "/a/b", not "/ab").
bool holds(const std::string& root, const std::string& path)
{
    // The root "/" holds every absolute path.
    if (root == "/")
        return !path.empty() && path[0] == '/';
    return path.compare(0, root.size(), root) == 0 &&
           (path.size() == root.size() || path[root.size()] == '/');
}

DriveMap g_map;

} // namespace

int DriveMap::add(char letter, const std::string& root)
{
    const int index = letterIndex(letter);
    if (index < 0 || root.empty() || root[0] != '/')
        return 0;
    std::string clean = root;
    // "/a//" becomes "/a", while "/" stays as it is.
    while (clean.size() > 1 && clean[clean.size() - 1] == '/')
        clean.erase(clean.size() - 1);
    // Only a letter not set before raises count_, so replacing a root keeps the count.
    if (roots_[index].empty())
        ++count_;
    roots_[index] = clean;
    return 1;
}

DriveMap DriveMap::withWineDefaults()
{
    DriveMap map;
    map.add('Z', "/");
    return map;
}

int DriveMap::toNative(const char* path, std::string& result) const
{
    std::string p = path ? path : "";
    if (p.size() >= 2 && p[1] == ':') {
        const int index = letterIndex(p[0]);
        std::string root = "/";
        // In the default map every drive prefix maps to "/"; a strict map rejects a letter it does
        // not have.
        if (strict()) {
            if (index < 0 || roots_[index].empty())
                return 0;
            root = roots_[index];
        }
        p.erase(0, 2);
        if (!p.empty() && p[0] != '\\' && p[0] != '/')
            p.insert(0, "/");  // "E:x" is taken as "E:\x"
        // With E: as "/mnt/e", "E:\x\y" becomes "/mnt/e\x\y" here and "/mnt/e/x/y" below; "E:"
        // alone becomes "/mnt/e", and under "/" a bare "C:" becomes "/".
        if (root != "/")
            p.insert(0, root);
        else if (p.empty())
            p = "/";
    }
    for (char& c : p)
        if (c == '\\')
            c = '/';
    result = p;
    return 1;
}

int DriveMap::fromNative(const std::string& path, zstring& result) const
{
    std::string rest = path;
    zstring text;
    if (!path.empty() && path[0] == '/') {
        int best = -1;
        if (!strict()) {
            // The default map puts every absolute path on Z: and keeps it whole.
            best = 'Z' - 'A';
        } else {
            // Only a strictly longer root wins, so among equal roots the earliest letter stays.
            for (int i = 0; i < 26; ++i)
                if (!roots_[i].empty() && holds(roots_[i], path) &&
                    (best < 0 || roots_[i].size() > roots_[best].size()))
                    best = i;
            if (best < 0)
                return 0;
            const std::string& root = roots_[best];
            if (root != "/")
                rest = path.substr(root.size());
            if (rest.empty())
                rest = "/";
        }
        text.append(static_cast<char>('A' + best));
        text.append(':');
    }
    for (char c : rest)
        text.append(c == '/' ? '\\' : c);
    result = text;
    return 1;
}

int DriveMap::parse(const char* text, char& letter, std::string& root)
{
    // Checking stops at the first character that fails, so a shorter string is never read past its
    // end. The root keeps its leading "/" and is cleaned later by add.
    if (!text || letterIndex(text[0]) < 0 || text[1] != ':' || text[2] != '=' || text[3] != '/')
        return 0;
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    root = text + 3;
    return 1;
}

void useDriveMap(const DriveMap& map)
{
    g_map = map;
}

const DriveMap& currentDriveMap()
{
    return g_map;
}
