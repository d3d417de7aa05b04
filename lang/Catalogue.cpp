/*
 * Holds the program's texts by key and formats them with integer arguments through a parser of its
 * own, so a translated text is never handed to printf. registerMessages feeds the static table
 * through setDefaultText, which appends each text to m_texts and maps the lowered key to its index
 * in m_textOf. getText and the formatting calls only read those two. loadLanguageFile overwrites
 * texts in place, but only after fitsTheSameArguments has run the new value through the same
 * parser.
 */
#include "lang/Catalogue.h"

#include "io/FileIo.h"
#include "lang/ProfileFile.h"
#include "text/TextCase.h"

#include <cctype>

namespace listora {
namespace {

struct MessageRow {
    const char* key;
    const char* text;
};

// The message table, registered in this order. The rows after "All" are the failures that the
// program reports instead of staying silent, then the texts of a run's progress and cancellation.
const MessageRow kMessages[] = {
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
    {"CrDelFile", "删除的行总会写入"},
    {"All", "总数为[%d]个！"},
    {"WriteFail1", "无法写入输出文件"},
    {"WriteFail2", "："},
    {"ReadFail1", "无法读取源文件"},
    {"ReadFail2", "："},
    {"OtFileFail", "无法读取排除地址文件"},
    {"Cancelled", "整理已取消！"},
    {"PhaseRead", "正在读取"},
    {"PhaseSort", "正在排序"},
    {"PhaseWork", "正在整理"},
    {"PhaseWrite", "正在写入"},
    {"PhaseWait", "正在等待另一个整理写完同一文件夹中的文件"},
    {"PhaseExclude", "正在读取排除地址文件"},
    {"CancelRun", "正在整理，要取消并退出吗？"},
    {"SAddrBad", "以下源地址不是可读取的文件，没有写入任何文件："},
    {"NoMemory", "内存不足，整理没有完成，没有写入任何文件！"},
    {"OutReadFail", "无法读取要追加的输出文件"},
    {"LangBadKeys", "语言文件中以下文字的格式与程序不符，已改用内置文字："},
    {"SetFail", "无法保存设置文件"},
    // The marks around a path in a message, so that blanks at its ends show.
    {"QuoteOpen", "“"},
    {"QuoteClose", "”"},
    // Working on one column of a table.
    {"ColNotFound", "源文件中没有这一列，没有写入任何文件："},
    {"HeadDiffer", "以下源文件的表头与第一个源文件的不同，没有写入任何文件："},
    {"ColNotTaken", "这项功能处理整行，不能按列处理，没有写入任何文件："},
    {"RaggedRows", "其中列数不齐的记录[%d]条，已原样保留。"},
    {"CleanSamePath", "删除记录文件不能与输出文件相同，没有写入任何文件！"},
    // The system's common reasons for a file failure, in the catalogue's words.
    {"ErrNoFile", "没有这个文件或文件夹"},
    {"ErrDenied", "没有权限"},
    {"ErrDiskFull", "磁盘空间已满"},
    {"ErrTooLarge", "文件太大"},
    // Why lines read were left out of the output.
    {"WhyDuplicate", "重复的行"},
    {"WhyExcluded", "排除地址文件中有的行"},
    {"WhyKeyword", "含关键词的行"},
    {"WhyNoKeyword", "不含关键词的行"},
    {"WhyBlank", "空行"},
    {"WhyMalformed", "书写不规范的行"},
    {"WhySameDomain", "域名已出现过的地址"},
    {"WhyRole", "角色账号"},
    {"WhyBlocked", "屏蔽域名的地址"},
    {"WhyTypoFixed", "修正了域名拼写的地址"},
    {"ErrInterrupted", "操作被中断"},
    {"ErrIsFolder", "这是一个文件夹"},
    {"ErrNameTooLong", "文件名太长"},
    {"ErrReadOnlyFs", "文件系统是只读的"},
    // The command line's own messages.
    {"CliUnknown", "未知的操作或选项："},
    {"CliManyFiles", "写入多个文件，不能写到标准输出"},
    {"CliAppendOut", "--append 会并入已有的输出文件，不能写到标准输出"},
    {"CliStdinClosed", "标准输入已关闭，无法读取“-”"},
    {"CliLinesBad", "--lines 必须是不小于 1 的整数"},
    {"CliNoLangFile", "没有这个语言文件："},
    {"CliLangRead", "无法读取语言文件"},
    {"CliLangUnfit", "语言文件中以下文字的格式与程序不符，没有写入任何文件："},
    {"CliReportOut", "无法把报告写到标准输出"},
    {"CliReportErr", "无法把报告写到标准错误"},
    {"CliWriteFail", "写入失败："},
    {"CliCountNoFile", "count-addresses 只统计行数，不写任何文件，不会写入："},
    {"CliDelimBad", "--delimiter 只能是一个字符（引号和换行除外），或 tab"},
    {"CliNeedColumn", "--header 和 --delimiter 需要与 --column 一起使用"},
    {"CliJsonBothOut", "--report-json 和输出文件不能都写到标准输出"},
    {"CliJsonIsOut", "--report-json 指向的是输出文件"},
    {"CliJsonIsExclude", "--report-json 指向的是排除地址文件"},
    {"CliJsonIsRejected", "--report-json 指向的是 --rejected 文件"},
    {"CliJsonIsSource", "--report-json 指向的是源文件："},
    {"CliJsonOut", "无法把 JSON 报告写到标准输出"},
    {"CliJsonFail", "无法写入 JSON 报告"},
    {"CliRejectedIsInput", "--rejected 指向的是本次读取的文件："},
    {"CliRejectedBothOut", "--rejected 和输出文件不能都写到标准输出"},
    {"CliBackupBad", "--backup（或 VERSION_CONTROL）只能是 none、off、simple、never、numbered、t、existing 或 nil"},
    {"SplitWrote", "已写入 %d 个文件。"},
    {"SplitLeftover", "以下编号更大的文件是以前的整理留下的，不属于这次的结果，没有删除："},
    {"OutNotAFile", "输出地址不是普通文件，无法在它旁边生成其他文件："},
    // The window's language, menus and messages of its own, and what each operation button writes.
    {"LanguageName", "简体中文"},
    {"Locale", "zh_CN"},
    {"MenuFile", "文件(&F)"},
    {"MenuQuit", "退出(&X)"},
    {"MenuView", "查看(&V)"},
    {"ShowAllOps", "显示全部功能(&A)"},
    {"MenuHelp", "帮助(&H)"},
    {"MenuAbout", "关于(&A)"},
    {"OpenTitle", "打开"},
    {"LangNextStart", "下次启动 Listora 时界面语言将改为："},
    {"LangOwnFile", "您自己的语言文件优先于所选的语言，把它删除或改名后所选的语言才会生效："},
    {"SplitLinesBad", "每个文件的行数必须是不小于1的整数！"},
    {"UnknownError", "未知错误"},
    {"TipGroupByDomain", "写入输出文件：全部地址，同一域名的排在一起，域名按顺序排列"},
    {"TipSort", "写入输出文件：全部行，按字符串排序（不分大小写）"},
    {"TipMerge", "写入输出文件：所有源文件的全部行，顺序不变"},
    {"TipSplit", "写入多个编号的文件（输出文件名后加 1、2、3……），每个文件的行数如右边所设"},
    {"TipRemoveDuplicates", "写入输出文件：排序后的全部行，重复的只留一行（不分大小写）"},
    {"TipExclude", "写入输出文件：排除地址文件中没有的行"},
    {"TipDeleteByKeywords", "写入输出文件：不含任何关键词的行；删除的行写入名字带 _Del 的文件"},
    {"TipAppendSuffix", "写入输出文件：每一行后面加上右边的文字"},
    {"TipExtractFromText", "写入输出文件：从任意文本（例如网页）中找到的地址，每个只写一次"},
    {"TipUpperCase", "写入输出文件：全部行，英文字母转为大写"},
    {"TipLowerCase", "写入输出文件：全部行，英文字母转为小写"},
    {"TipStripIllegal", "写入输出文件：全部行，去掉地址中不允许出现的字符"},
    {"TipUserNames", "写入输出文件：不重复的用户名（@ 前面的部分），已排序；勾选“追加”时并入已有的输出文件"},
    {"TipDomains", "写入输出文件：不重复的域名；可统计每个域名的地址个数；勾选“追加”时并入已有的输出文件"},
    {"TipDropInvalid", "写入输出文件：只保留书写规范的地址"},
    {"TipCount", "不写文件：只统计所有源文件的总行数"},
    {"TipOnePerDomain", "写入输出文件：每个域名只保留第一个地址"},
    {"TipNewAddresses", "写入输出文件：右边的地址文件中没有的新地址"},
    {"TipContaining", "写入输出文件：包含任一关键词的行，每行只写一次"},
    // The results panel, the domain statistics and undo.
    {"ResCounts", "读取 %d 行，写入 %d 行"},
    {"ResListSep", "；"},
    {"RoleOutput", "输出文件"},
    {"RoleSplitPart", "分割文件"},
    {"RoleDeleted", "删除的行"},
    {"RoleRejected", "剔除的行"},
    {"OpenFile", "打开文件"},
    {"OpenFolder", "打开所在文件夹"},
    {"UseAsSource", "作为下一步的源地址"},
    {"UndoLastRun", "撤销上次整理"},
    {"PreviewOf", "前 %d 行预览："},
    {"ShowSuccessBox", "整理完成后弹出提示框(&S)"},
    {"UndoDone", "已撤销上次整理：文件已恢复原样。"},
    {"UndoFail", "以下文件无法恢复："},
    {"UndoChanged", "上次整理之后文件已被修改，没有恢复"},
    {"OverInput",
     "输出文件将替换源文件、排除地址文件或已有的删除文件。原文件会先备份，可用“撤销上次整理”恢复。要继续吗？"},
    {"OverInputNoUndo", "输出文件将替换源文件、排除地址文件或已有的删除文件，备份已关闭，原文件将无法恢复。要继续吗？"},
    {"DomainStats", "域名统计"},
    {"CountingDomains", "正在统计域名……"},
    {"DomainTotals", "共 %d 个域名，%d 个地址"},
    {"ChartDomain", "域名"},
    {"ChartCount", "个数"},
    {"ChartShare", "比例"},
    {"ChartTop", "地址最多的 %d 个域名"},
    {"ChartExport", "导出为 CSV(&E)"},
    {"ChartClose", "关闭"},
    // The key column of a table, and the tab that cleans a list in one run.
    {"ColPick", "按列处理表格："},
    {"ColNone", "不按列（整行）"},
    {"ColHeader", "第一行是表头"},
    {"ColNumber", "第 %d 列"},
    {"CleanTab", "一键清理"},
    {"CleanSteps", "清理步骤（按以下顺序执行）："},
    {"CleanTrim", "去掉首尾空白"},
    {"CleanBlank", "删除空行"},
    {"CleanLower", "整个地址转小写"},
    {"CleanMalformed", "删除书写不规范的地址"},
    {"CleanTypos", "修正常见邮箱域名的拼写"},
    {"CleanRole", "删除角色账号（admin@ 等）"},
    {"CleanBlocked", "删除这些域名的地址："},
    {"CleanExclude", "排除这些文件中的地址："},
    {"CleanExcludeColumn", "这些文件的地址列："},
    {"CleanDuplicates", "删除重复的地址"},
    {"CleanOnePerDomain", "一个域名只取一个地址"},
    {"CleanSort", "结果排序"},
    {"CleanRejected", "剔除的行写入（可不填）："},
    {"CleanChoose", "选择..."},
    {"CleanAdd", "添加..."},
    {"CleanStart", "开始清理(&R)"},
    {"CleanNoFile", "已勾选的这一步还没有选择文件："},
    {"SaveReport", "保存报告..."},
    {"ReportExists", "已存在。要用报告替换它吗？"},
};

// Every parse failure ends here, with the whole format text in the message; argumentCount and
// fitsTheSameArguments catch this exception to probe a text rather than to report it.
[[noreturn]] void badFormat(std::string_view format)
{
    throw FormatError("Format '" + std::string(format) + "' invalid or incompatible with argument");
}

// Reads a run of decimal digits at pos and leaves pos on the first non-digit; no digits gives 0.
// The value is checked after each digit, so it never exceeds 4096 and the multiplication cannot
// overflow; a larger width, precision or index is a FormatError, which bounds the padding a text
// can ask for.
size_t readNumber(std::string_view format, size_t& pos)
{
    size_t value = 0;
    while (pos < format.size() && std::isdigit(static_cast<unsigned char>(format[pos]))) {
        value = value * 10 + static_cast<size_t>(format[pos] - '0');
        if (value > 4096)
            badFormat(format);
        ++pos;
    }
    return value;
}

// Pads the magnitude with zeros up to precision before putting the sign back, then pads with
// blanks to width, on the right when left-aligned. Example: -7 with width 5 and precision 3 gives
// "7", "007", "-007", then " -007".
std::string formatInteger(int64_t value, bool leftAlign, size_t width, size_t precision)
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

// Walks the format once, copying plain bytes and expanding each directive; next is the argument
// the next directive takes, and it moves on by one after each. After '%' come optional digits,
// then ':' to make those digits an index, then an optional '-', width digits and '.precision',
// then 'd' or 'D'.
std::string formatWith(std::string_view format, const int64_t* args, size_t count)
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
        // Without ':' or '-' these first digits are the width: "%5d" pads to 5. With ':' they are
        // an index: "%1:d %d" with {10, 20, 30} gives "20 30", since next carries on from the
        // index. In "%-4d" this read finds no digits, and the width is read after the '-'.
        size_t number = readNumber(format, pos);
        const bool hasIndex = pos < format.size() && format[pos] == ':';
        if (hasIndex) {
            next = number;
            ++pos;
        }
        const bool leftAlign = pos < format.size() && format[pos] == '-';
        if (leftAlign)
            ++pos;
        const size_t width = hasIndex || leftAlign ? readNumber(format, pos) : number;
        size_t precision = 0;
        if (pos < format.size() && format[pos] == '.') {
            ++pos;
            precision = readNumber(format, pos);
        }
        // A text that ends after '%', any letter but d or D, or an index past the last argument
        // all throw; no directive is passed over silently.
        if (pos >= format.size() || (format[pos] != 'd' && format[pos] != 'D') || next >= count)
            badFormat(format);
        ++pos;
        out += formatInteger(args[next++], leftAlign, width, precision);
    }
    return out;
}

// How many integers a text formats, or -1 when it takes none or no count fits it.
int argumentCount(std::string_view format)
{
    // Formats the text with 0, 1, ... 8 zero arguments and returns the first count that does not
    // throw, which is one past the highest argument a directive reaches. Example: "%d of %d" fails
    // with 0 and 1 and returns 2; "100%%" returns 0, since "%%" takes no argument.
    if (format.find('%') == std::string_view::npos)
        return -1;
    constexpr int kMostArguments = 8;
    const std::vector<int64_t> zeros(kMostArguments, 0);
    for (int count = 0; count <= kMostArguments; ++count) {
        try {
            formatWith(format, zeros.data(), static_cast<size_t>(count));
            return count;
        } catch (const FormatError&) {
        }
    }
    return -1;
}

// Whether a language file's value can stand in for a text: a text that formats integers accepts only
// a value that formats as many; any other text accepts any value.
bool fitsTheSameArguments(std::string_view value, std::string_view text)
{
    // The value is formatted with as many zero arguments as the text needs. It passes when none of
    // its directives reaches past them, so a value using fewer arguments, or none, passes too. A
    // value asking for more, or holding a directive the parser refuses, fails.
    const int count = argumentCount(text);
    if (count < 0)
        return true;
    const std::vector<int64_t> zeros(static_cast<size_t>(count), 0);
    try {
        formatWith(value, zeros.data(), zeros.size());
        return true;
    } catch (const FormatError&) {
        return false;
    }
}

} // namespace

std::string formatText(std::string_view format, std::initializer_list<int64_t> args)
{
    return formatWith(format, args.begin(), args.size());
}

namespace {

// Keys match without regard to letter case.
std::string lookupKey(std::string_view key)
{
    // Registration and every lookup both go through this, so "unit" and "Unit" name the same
    // entry; m_keys still keeps the spelling first registered.
    return lowerAscii(key);
}

} // namespace

void Catalogue::setDefaultText(std::string_view key, std::string_view text)
{
    // The text is appended even for a key already present; try_emplace then keeps the earlier
    // index, so the new text is stored but never found, and textCount counts it. Example:
    // registering "Unit" then "UNIT" leaves two texts and one key, and getText("unit") returns the
    // first.
    m_texts.emplace_back(text);
    if (m_textOf.try_emplace(lookupKey(key), m_texts.size() - 1).second)
        m_keys.emplace_back(key);
}

bool Catalogue::hasKey(std::string_view key) const
{
    // Tells an unknown key apart from a key whose text is empty, which getText returns alike.
    return m_textOf.count(lookupKey(key)) != 0;
}

std::string Catalogue::getText(std::string_view key) const
{
    const auto found = m_textOf.find(lookupKey(key));
    return found == m_textOf.end() ? std::string() : m_texts[found->second];
}

std::string Catalogue::quotedPath(std::string_view path) const
{
    // Before registerMessages both marks are empty, and the path comes back bare.
    return getText("QuoteOpen") + std::string(path) + getText("QuoteClose");
}

std::string Catalogue::getFormattedText(std::string_view key, std::initializer_list<int64_t> args) const
{
    return formatText(getText(key), args);
}

std::vector<std::string> Catalogue::loadLanguageFile(const std::string& path, std::string_view section)
{
    // readWholeFile's FileError passes straight to the caller, before any text is touched.
    const ProfileSection values(readWholeFile(path), section);
    std::vector<std::string> refused;
    // Walking m_keys gives the refused keys in registration order; at() cannot throw, since every
    // entry of m_keys was inserted into m_textOf in its lowered form.
    for (const std::string& key : m_keys) {
        if (!values.has(key))
            continue;
        std::string& text = m_texts[m_textOf.at(lookupKey(key))];
        std::string value = values.value(key);
        // The value is checked against the text held now, which after an earlier load is that
        // load's value; a refused key keeps it unchanged.
        if (!fitsTheSameArguments(value, text)) {
            refused.push_back(key);
            continue;
        }
        text = std::move(value);
    }
    return refused;
}

void Catalogue::registerMessages()
{
    for (const MessageRow& row : kMessages)
        setDefaultText(row.key, row.text);
}

} // namespace listora
