/*
 * Wraps POSIX calls for the plat::fs file operations and turns each failure into an IoError whose
 * text joins the action, the quoted path and the errno message. Name lookups list a folder's
 * regular files and compare lowercased names, trying the exact name first. Writes go to a
 * temporary file that is synced, closed and renamed over the target, so a failed write leaves the
 * old file untouched.
 */
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/text.h"

namespace plat::fs {

namespace {

// Reads errno when called, so callers that close or unlink first must save errno and restore it
// before calling, as readBytes and writeFile do.
std::string why(const std::string& what, const std::string& path) {
    return what + " \"" + path + "\": " + std::strerror(errno);
}

bool isRegular(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool equalNoCase(const std::string& a, const std::string& b) {
    // lower keeps the length, so differing sizes can never match and are rejected before any copy
    // is made.
    return a.size() == b.size() && lower(a) == lower(b);
}

}  // namespace

std::string join(const std::string& dir, const std::string& name) {
    // No folder means the current one, never the root.
    std::string r = dir.empty() ? name : dir + "/" + name;
    // Every backslash in either part becomes "/", so join("a", "b\\c") gives "a/b/c".
    std::replace(r.begin(), r.end(), '\\', '/');
    return r;
}

std::string currentFolder() {
    char buf[4096];
    if (!::getcwd(buf, sizeof buf)) throw IoError(why("cannot read the current folder", "."));
    std::string r = buf;
    while (r.size() > 1 && r.back() == '/') r.pop_back();
    return r;
}

std::vector<std::string> list(const std::string& dir) {
    std::vector<std::string> names;
    // An empty dir lists the current folder, as join does; a folder that cannot be opened gives an
    // empty list, not an error.
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        // stat follows links, so a link to a regular file is listed while folders and other
        // entries are dropped.
        if (isRegular(join(dir, n))) names.push_back(n);
    }
    ::closedir(d);
    // readdir order is unspecified; sorting by byte value makes listings, and the first
    // case-insensitive match, repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> findName(const std::string& dir, const std::string& name) {
    if (name.empty()) return std::nullopt;
    // The exact name first: the common case needs no listing.
    if (name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
        isRegular(join(dir, name)))
        return name;
    // Listed entries never hold a separator, so a name with one finds nothing; among names
    // differing only in case the first in byte order wins, "B.txt" before "b.txt".
    for (const auto& n : list(dir))
        if (equalNoCase(n, name)) return n;
    return std::nullopt;
}

bool exists(const std::string& dir, const std::string& name) { return findName(dir, name).has_value(); }

std::vector<std::string> listMatching(const std::string& dir, const std::string& prefix,
                                      const std::string& suffix) {
    std::vector<std::string> r;
    const std::string p = lower(prefix), s = lower(suffix);
    for (const auto& n : list(dir)) {
        std::string l = lower(n);
        // The size test keeps the suffix comparison from underflowing and stops prefix and suffix
        // from overlapping: with prefix "ab" and suffix "bc", "abc" is rejected.
        if (l.size() >= p.size() + s.size() && l.compare(0, p.size(), p) == 0 &&
            l.compare(l.size() - s.size(), s.size(), s) == 0)
            r.push_back(n);
    }
    return r;
}

bool isPlainName(const std::string& name) {
    if (name.empty()) return false;
    for (unsigned char c : name)
        if (c < 32 || c == 127 || c == '/' || c == '\\' || c == '*' || c == '?' || c == '.') return false;
    return true;
}

std::string readBytes(const std::string& path, std::size_t n) {
    std::string buf(n, ' ');
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) throw IoError(why("cannot open", path));
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        // A folder or device opens without error but is no file; EISDIR replaces whatever errno
        // last held so the message states the refusal.
        errno = EISDIR;
        throw IoError(why("cannot open", path));
    }
    std::size_t got = 0;
    // A read may return fewer bytes than asked, so the loop repeats until n bytes or end of file,
    // retrying on EINTR.
    while (got < n) {
        ssize_t r = ::read(fd, buf.data() + got, n - got);
        if (r < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            errno = e;
            throw IoError(why("cannot read", path));
        }
        if (r == 0) break;
        got += static_cast<std::size_t>(r);
    }
    ::close(fd);
    return buf;
}

void writeFile(const std::string& path, const std::string& data) {
    // The temporary sits beside the target so rename stays within one file system; an existing
    // file of that name is truncated and reused.
    std::string tmp = path + ".tmp~";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) throw IoError(why("cannot write", path));
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t r = ::write(fd, data.data() + done, data.size() - done);
        if (r < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            ::unlink(tmp.c_str());
            errno = e;
            throw IoError(why("cannot write", path));
        }
        done += static_cast<std::size_t>(r);
    }
    // fsync before rename puts the data on disk before the name points at it; a failing close
    // counts as a failed write.
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        errno = e;
        throw IoError(why("cannot write", path));
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        errno = e;
        throw IoError(why("cannot write", path));
    }
}

void renameFile(const std::string& from, const std::string& to) {
    // Folders and missing sources both report ENOENT; rename itself replaces any existing file at
    // to.
    if (!isRegular(from)) {
        errno = ENOENT;
        throw IoError(why("cannot rename", from));
    }
    if (::rename(from.c_str(), to.c_str()) != 0) throw IoError(why("cannot rename", from));
}

void removeFile(const std::string& path) {
    if (!isRegular(path)) {
        errno = ENOENT;
        throw IoError(why("cannot delete", path));
    }
    if (::unlink(path.c_str()) != 0) throw IoError(why("cannot delete", path));
}

}  // namespace plat::fs
