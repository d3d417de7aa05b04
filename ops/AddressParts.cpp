#include "ops/AddressParts.h"

#include "common/PubUnit.h"
#include "common/TextCase.h"

namespace listora {

std::string DomainOf(std::string_view line)
{
    return TPub::TextAfter(line, "@");
}

std::string AtDomainKey(std::string_view line)
{
    std::string key = "@"; // appended rather than "@" + ..., which trips a false GCC 12 -Wrestrict
    key += LowerAscii(DomainOf(line));
    return key;
}

// Paths are UTF-8, whose multi-byte characters hold no "/" or "." byte, so byte searches are exact.
TOutputName SplitOutputPath(std::string_view path)
{
    TOutputName parts;
    const size_t slash = path.rfind('/');
    const size_t nameStart = slash == std::string_view::npos ? 0 : slash + 1;
    parts.folder = std::string(path.substr(0, nameStart));
    parts.name = std::string(path.substr(nameStart));
    const size_t dot = parts.name.rfind('.');
    if (dot != std::string::npos)
        parts.extension = parts.name.substr(dot);
    parts.base = TPub::TextBefore(parts.name, parts.extension);
    return parts;
}

std::string DeletedFileName(std::string_view outputPath)
{
    const TOutputName parts = SplitOutputPath(outputPath);
    return parts.base + "_Del" + parts.extension;
}

std::string NumberedFileName(std::string_view outputPath, int k)
{
    const TOutputName parts = SplitOutputPath(outputPath);
    return parts.folder + parts.base + std::to_string(k) + ".txt";
}

} // namespace listora
