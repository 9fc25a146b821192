#pragma once
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Files of the installation folder. Names are matched without regard to case,
// literally; failures throw IoError, which the form reports as fatal.
namespace plat::fs {

struct IoError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The folder, "/" and the name; old "\" separators become "/".
std::string join(const std::string& dir, const std::string& name);

// The current folder at start, without a trailing "/".
std::string currentFolder();

// The name of the regular file in dir that equals name without regard to
// case, as it is stored there; nothing when there is none.
std::optional<std::string> findName(const std::string& dir, const std::string& name);
bool exists(const std::string& dir, const std::string& name);

// Regular files of dir, sorted by name.
std::vector<std::string> list(const std::string& dir);
// Regular files whose names start with prefix and end with suffix (both
// matched without regard to case, literally), sorted by name.
std::vector<std::string> listMatching(const std::string& dir, const std::string& prefix,
                                      const std::string& suffix);

// A name that stays inside its folder and names one plain file: no separator,
// wildcard, dot or control character.
bool isPlainName(const std::string& name);

// n blanks filled from the file's first byte (a short file leaves blanks).
std::string readBytes(const std::string& path, std::size_t n);
// Replace the whole file with exactly these bytes (temporary file and rename).
void writeFile(const std::string& path, const std::string& data);
void renameFile(const std::string& from, const std::string& to);
void removeFile(const std::string& path);

}  // namespace plat::fs
