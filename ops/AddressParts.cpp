/*
 * Takes an address apart at "@", and an output path into folder, base and extension, from which
 * the deleted-lines and numbered split file names are built.
 */
#include "ops/AddressParts.h"

#include "text/TextCase.h"
#include "text/TextRoutines.h"

namespace listora {

std::string domainOf(std::string_view line)
{
    return textAfter(line, "@");
}

std::string atDomainKey(std::string_view line)
{
    return "@" + lowerAscii(domainOf(line));
}

// Paths are UTF-8, whose multi-byte characters hold no "/" or "." byte, so byte searches are exact.
OutputName splitOutputPath(std::string_view path)
{
    OutputName parts;
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    parts.folder = std::string(path.substr(0, nameStart));
    parts.name = std::string(path.substr(nameStart));
    // Only the name's last dot counts, so "d.x/a.b.txt" gives extension ".txt" and base "a.b".
    const size_t dot = parts.name.rfind('.');
    if (dot != std::string::npos)
        parts.extension = parts.name.substr(dot);
    parts.base = textBefore(parts.name, parts.extension);
    return parts;
}

std::string deletedFileName(std::string_view outputPath)
{
    const OutputName parts = splitOutputPath(outputPath);
    return parts.base + "_Del" + parts.extension;
}

std::string numberedFileName(std::string_view outputPath, int k)
{
    const OutputName parts = splitOutputPath(outputPath);
    // Keeps the folder and always ends in ".txt": "dir/out.csv" with k 2 gives "dir/out2.txt".
    return parts.folder + parts.base + std::to_string(k) + ".txt";
}

} // namespace listora
