// A fresh folder per test, removed afterwards, with helpers to write and read files byte for byte.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace listora::testing {

// Owns a folder created under the system temporary folder and removes it, with all its contents,
// when the test ends.
class TempDir
{
public:
    TempDir()
    {
        // mkdtemp replaces the trailing XXXXXX with a unique suffix, writing into the string's
        // buffer.
        std::string pattern = (std::filesystem::temp_directory_path() / "listora-test-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data());
    }
    ~TempDir()
    {
        std::error_code ignored;
        // Owner permissions are added back first, so remove_all can descend into folders a test
        // made unreadable; errors are ignored so the destructor does not throw.
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // Only builds the path; nothing is created.
    std::string path(const std::string& name) const { return m_path + "/" + name; }
    const std::string& folder() const { return m_path; }

    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::string file = path(name);
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }
    // Lines each followed by CR LF.
    std::string writeLines(const std::string& name, const std::vector<std::string>& lines) const
    {
        std::string bytes;
        for (const std::string& line : lines)
            bytes += line + "\r\n";
        return write(name, bytes);
    }

private:
    std::string m_path;
};

inline std::string readBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing file gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lines of a file written with CR LF after every line.
inline std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    const std::string bytes = readBytes(path);
    size_t pos = 0;
    while (pos < bytes.size()) {
        const size_t end = bytes.find("\r\n", pos);
        if (end == std::string::npos) {
            // A last piece without CR LF is kept with "<no CR LF>" appended, so "a\r\nb" reads as
            // "a" and "b<no CR LF>" and the missing break shows in the comparison.
            lines.push_back(bytes.substr(pos) + "<no CR LF>");
            break;
        }
        lines.push_back(bytes.substr(pos, end - pos));
        // Skips the two break bytes.
        pos = end + 2;
    }
    return lines;
}

inline bool fileExists(const std::string& path)
{
    return std::filesystem::exists(path);
}

// The names in a folder, hidden ones included, sorted.
inline std::vector<std::string> fileNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    // The directory iterator yields names in no set order, so they are sorted for comparison.
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace listora::testing
