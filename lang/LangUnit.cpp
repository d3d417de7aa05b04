/*
 * Keeps texts by key in two line lists: m_texts holds the texts in registration order, and m_keys
 * holds each key tagged with its text's position. It also formats texts with integer arguments.
 * GetText reads a key's tag and checks that it lies within m_texts before using it.
 * LoadLanguageFile overwrites every registered text with the profile section's value for its key.
 */
#include "lang/LangUnit.h"

#include "lang/ProfileFile.h"
#include "list/FileIo.h"

#include <cctype>

namespace listora {
namespace {

struct TMessageRow {
    const char* key;
    const char* text;
};

// The message table, registered in this order. The rows after "All" are the failures that the
// program reports instead of staying silent.
const TMessageRow kMessages[] = {
    {"Unit", "个"},
    {"BefExit", "确认要退出吗？"},
    {"OtAddrNull", "排除地址文件为空，请输入！"},
    {"SAddrNull", "源地址地址为空！"},
    {"OAddrNull", "输出地址为空！"},
    {"Fisn1", "整理完成！最后输出总个数["},
    {"Fisn2", "], 原总个数["},
    {"Fisn3", "]！"},
    {"Fisn4", "整理完成！"},
    {"Fisn5", "], 排除地址的个数["},
    {"Fisn6", "整理完成！得到地址总数为[%d]个。"},
    {"CrDelFile", "同时生成删除的文件"},
    {"All", "总数为[%d]个！"},
    {"WriteFail1", "无法写入输出文件["},
    {"WriteFail2", "]："},
    {"ReadFail1", "无法读取源文件["},
    {"ReadFail2", "]："},
    {"OtFileFail", "无法读取排除地址文件["},
};

[[noreturn]] void BadFormat(std::string_view format)
{
    throw TFormatError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

// The value is checked after each digit, so a width, precision or index above 4096 is a
// TFormatError and the arithmetic cannot overflow.
size_t ReadNumber(std::string_view format, size_t& pos)
{
    size_t value = 0;
    while (pos < format.size() && std::isdigit(static_cast<unsigned char>(format[pos]))) {
        value = value * 10 + static_cast<size_t>(format[pos] - '0');
        if (value > 4096)
            BadFormat(format);
        ++pos;
    }
    return value;
}

// Zeros for precision go between the sign and the digits. Example: 42 with precision 4 and width
// 6, left-aligned, gives "0042" and then "0042  ".
std::string FormatInteger(int64_t value, bool leftAlign, size_t width, size_t precision)
{
    const bool negative = value < 0;
    std::string digits = std::to_string(value);
    if (negative)
        digits.erase(0, 1);
    if (digits.size() < precision)
        digits.insert(0, precision - digits.size(), '0');
    if (negative)
        digits.insert(0, 1, '-');
    if (digits.size() < width)
        digits.insert(leftAlign ? digits.size() : 0, width - digits.size(), ' ');
    return digits;
}

} // namespace

// A directive is '%%', or '%' with an optional index and ':', an optional '-', width and
// '.precision', then 'd' or 'D'. Any other form, or an index past the argument list, throws
// TFormatError; after an index, later directives carry on from it.
std::string FormatText(std::string_view format, std::initializer_list<int64_t> args)
{
    std::string out;
    size_t next = 0;
    for (size_t pos = 0; pos < format.size();) {
        const char c = format[pos++];
        if (c != '%') {
            out += c;
            continue;
        }
        if (pos < format.size() && format[pos] == '%') {
            out += '%';
            ++pos;
            continue;
        }
        size_t number = ReadNumber(format, pos);
        const bool hasIndex = pos < format.size() && format[pos] == ':';
        if (hasIndex) {
            next = number;
            ++pos;
        }
        const bool leftAlign = pos < format.size() && format[pos] == '-';
        if (leftAlign)
            ++pos;
        const size_t width = hasIndex || leftAlign ? ReadNumber(format, pos) : number;
        size_t precision = 0;
        if (pos < format.size() && format[pos] == '.') {
            ++pos;
            precision = ReadNumber(format, pos);
        }
        if (pos >= format.size() || (format[pos] != 'd' && format[pos] != 'D') || next >= args.size())
            BadFormat(format);
        ++pos;
        out += FormatInteger(args.begin()[next++], leftAlign, width, precision);
    }
    return out;
}

TeLanguage::TeLanguage()
{
    // m_keys is kept sorted, so a key's line index says nothing about where its text lies; the tag
    // carries that position.
    m_keys.SetSortedMode(true);
}

void TeLanguage::SetDefaultText(std::string_view key, std::string_view text)
{
    // Each text gets its own line, even for a repeated key, and the key is tagged with that line's
    // position.
    const int position = m_texts.AddLine(text);
    m_keys.AddTaggedLine(key, position);
}

std::string TeLanguage::GetText(std::string_view key) const
{
    const int at = m_keys.IndexOfLine(key);
    if (at < 0)
        return {};
    const int position = m_keys.TagAt(at);
    // A tag out of range gives the empty text, as a missing key does.
    return position >= 0 && position < m_texts.LineCount() ? std::string(m_texts.LineAt(position)) : std::string();
}

std::string TeLanguage::GetFormattedText(std::string_view key, std::initializer_list<int64_t> args) const
{
    return FormatText(GetText(key), args);
}

void TeLanguage::LoadLanguageFile(const std::string& path, std::string_view section)
{
    std::string text;
    // A missing or unreadable file is not reported: the empty text is parsed in its place.
    try {
        text = ReadWholeFile(path);
    } catch (const TFileError&) {
        // Every key then reads as missing, as with a file that lacks the section.
    }
    const TProfileSection values(text, section);
    // Every registered text is replaced by Value for its key, with no check that the value's
    // directives fit the arguments GetFormattedText will pass.
    for (int i = 0; i < m_keys.LineCount(); ++i) {
        const int position = m_keys.TagAt(i);
        if (position >= 0 && position < m_texts.LineCount())
            m_texts.SetLineAt(position, values.Value(m_keys.LineAt(i)));
    }
}

void TeLanguage::RegisterMessages()
{
    for (const TMessageRow& row : kMessages)
        SetDefaultText(row.key, row.text);
}

} // namespace listora
