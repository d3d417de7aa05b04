// The parts of addresses and output paths that several operations take apart the same way.
#pragma once

#include <string>
#include <string_view>

namespace listora {

// The domain of an address: the text after its first "@" (the whole line when it has none).
std::string domainOf(std::string_view line);
// "@" and the lower-cased domain: the key under which one-per-domain and the domain list count a line.
std::string atDomainKey(std::string_view line);

// An output path taken apart: folder (up to and including the last "/"), name (the rest), extension
// (from the name's last "." on, or empty) and base (the name up to the first occurrence of the extension).
struct OutputName {
    std::string folder, name, extension, base;
};
OutputName splitOutputPath(std::string_view path);

// The deleted-lines file of an output path, without folder: out.txt gives out_Del.txt.
std::string deletedFileName(std::string_view outputPath);
// The k-th numbered file of a split: folder + base + k + ".txt".
std::string numberedFileName(std::string_view outputPath, int k);

} // namespace listora
