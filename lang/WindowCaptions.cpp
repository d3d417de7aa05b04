/*
 * Holds the built-in captions as a table of key and text rows and serves three uses from it: a
 * linear lookup by key, registration of every row into a Catalogue, and conversion between a
 * caption and a language-file value. languageFileValue writes line breaks as \n and adds quotes
 * where needed. captionFromLanguageFile turns \n back into breaks but removes no quotes; that is
 * left to a reader such as ProfileSection, which strips one enclosing pair.
 */
#include "lang/WindowCaptions.h"

namespace listora {
namespace {

// One table row; both pointers refer to string literals, so every row lasts as long as the
// program.
struct CaptionRow {
    const char* key;
    const char* text;
};

// Top to bottom, tab by tab. Each operation button names a letter for Alt; no two controls shown
// together share one.
const CaptionRow kCaptions[] = {
    {"ToolsFrm.StatusBar1", "Listora：开放源代码的邮件地址列表整理工具,"},
    {"ToolsFrm.TabSheet1", "地址整理"},
    {"ToolsFrm.Label28", "提示：当选择的目录下文件个数超过1000个时请用“选择所有”按钮，否则选不全！"},
    {"ToolsFrm.Label25", "请点击这里，查看本程序的使用条款与联系方式！"},
    {"ToolsFrm.Button16", "选择所有(&A)"},
    {"ToolsFrm.Label2", "源地址"},
    {"ToolsFrm.Label18", "注意：可以输入多个源地址，一行一个。    源地址格式如\"/mail/mail1.txt\""},
    {"ToolsFrm.Button11", "打开(&O)"},
    {"ToolsFrm.Label3", "输出地址"},
    {"ToolsFrm.Button12", "选地址(&S)"},
    {"ToolsFrm.Label24", "说明：最后生成的邮件地址文件！如 /mail/最后生成的邮件地址.txt"},
    {"ToolsFrm.Label26", "本程序是开放源代码的项目，\n点击这里查看使用条款与联系方式"},
    {"ToolsFrm.Label4", "1."},
    {"ToolsFrm.Button6", "同一域名在一起输出(&G)"},
    {"ToolsFrm.Label5", "2."},
    {"ToolsFrm.Button7", "打乱输出(&T)"},
    {"ToolsFrm.Label9", "打乱原则是只按字符串排序！"},
    {"ToolsFrm.Label7", "3."},
    {"ToolsFrm.Button9", "合并输出(&M)"},
    {"ToolsFrm.Label10", "只把多个文件合并在一起，不做任何其他的改变！"},
    {"ToolsFrm.Label8", "4."},
    {"ToolsFrm.Button8", "分割输出(&P)"},
    {"ToolsFrm.Label13", "每"},
    {"ToolsFrm.Label14", "一个文件！"},
    {"ToolsFrm.Label11", "5."},
    {"ToolsFrm.Button10", "过虑重复后输出(&D)"},
    {"ToolsFrm.Label12", "跟2差不多，但同时过虑重复的，如果数量多，可能较慢！"},
    {"ToolsFrm.Label19", "6."},
    {"ToolsFrm.Button13", "排除后输出(&E)"},
    {"ToolsFrm.Button14", "选择排除的地址文件"},
    {"ToolsFrm.Label20", "7."},
    {"ToolsFrm.Button15", "删除后输出(&K)"},
    {"ToolsFrm.Label21", "包含"},
    {"ToolsFrm.Label23", "将删除"},
    {"ToolsFrm.Label35", "删除的行总会写入"},
    {"ToolsFrm.Label22", "说明：执行后将删除包含有这些关键词的地址！可输入多个，逗号分隔！"},
    {"ToolsFrm.Label29", "8."},
    {"ToolsFrm.Button17", "在地址后追加(&Y)"},
    {"ToolsFrm.Label30", "9."},
    {"ToolsFrm.Button18", "从文件中提取地址(&X)"},
    {"ToolsFrm.Label31", "10."},
    {"ToolsFrm.Button19", "转大写(&U)"},
    {"ToolsFrm.Button20", "转小写(&L)"},
    {"ToolsFrm.Label32", "11."},
    {"ToolsFrm.Button21", "删除不合法的字符(&I)"},
    {"ToolsFrm.Label33", "12."},
    {"ToolsFrm.Button22", "提取字典(&N)"},
    {"ToolsFrm.cbxUser", "追加"},
    {"ToolsFrm.Label34", "13."},
    {"ToolsFrm.Button23", "提取域名(&B)"},
    {"ToolsFrm.cbxDomain", "追加"},
    {"ToolsFrm.CheckBox1", "统计个数"},
    {"ToolsFrm.Label36", "14."},
    {"ToolsFrm.Button24", "删除含非法字符地址(&Z)"},
    {"ToolsFrm.Label37", "15."},
    {"ToolsFrm.Button25", "统计(&Q)"},
    {"ToolsFrm.Label38", "16."},
    {"ToolsFrm.Button26", "一个域名只取一个地址(&J)"},
    {"ToolsFrm.Label39", "17."},
    {"ToolsFrm.Button27", "提取新地址(&W)"},
    {"ToolsFrm.Button28", "选择排除的地址文件"},
    {"ToolsFrm.Button29", "提取(&R)"},
    {"ToolsFrm.Label40", "包含"},
    {"ToolsFrm.Label41", "的地址"},
    {"ToolsFrm.Label16", "注意：如果整理的地址较多，可能会较慢，请耐心等待！"},
    {"ToolsFrm.Label17", "正在整理，请稍候..."},
    {"ToolsFrm.btnCancel", "取消(&C)"},
    {"ToolsFrm.TabSheet2", "读取邮件标头"},
    {"ToolsFrm.btnRead", "读取(&R)"},
    {"ToolsFrm.TabSheet8", "关于系统"},
    {"ToolsFrm.Label42",
     "使用条款\n\n"
     "Listora 是一个开放源代码的项目，许可条款以项目源代码中的说明为准，详见项目的 README 文件。\n\n"
     "本程序按“原样”提供，不附带任何明示或默示的担保。程序只在本机读写您指定的文件，"
     "不收集、不上传任何数据，也不访问网络。\n\n"
     "输出文件会替换同名的已有文件，整理重要的地址列表之前请先做好备份。\n\n"
     "请只对您有权使用的邮件地址使用本程序，并遵守当地关于电子邮件和个人信息的法律法规。"},
    {"ToolsFrm.Label43", "联系方式\n\n"
                         "问题、建议和错误报告，请提交到本项目代码仓库的问题跟踪（issue）中。"
                         "提交时请写明程序的版本、操作步骤和所用文件的样例（请先删去其中真实的邮件地址）。"},
    {"ToolsFrm.TabSheet10", "官方更新"},
    {"ToolsFrm.SpeedButton43", "刷新(&R)"},
};

} // namespace

// Scans the rows in table order and returns the text of the first key that matches. An unknown key
// gives an empty view.
std::string_view builtInCaption(std::string_view componentKey)
{
    for (const CaptionRow& row : kCaptions)
        if (componentKey == row.key)
            return row.text;
    return {};
}

std::string captionFromLanguageFile(std::string_view value)
{
    std::string caption;
    caption.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        // Only a backslash followed by n becomes a line break. A backslash before any other
        // character, or at the very end, is copied unchanged.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            caption += '\n';
            ++i;
        } else {
            caption += value[i];
        }
    }
    return caption;
}

std::string languageFileValue(std::string_view text)
{
    std::string value;
    for (const char c : text) {
        // CR is dropped, so a CR LF break and a bare LF both become the two characters \n.
        if (c == '\n')
            value += "\\n";
        else if (c != '\r')
            value += c;
    }
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    // A value already wrapped in matching quotes gets a second pair, because the reader strips
    // exactly one: 'x' is written "'x'" and read back as 'x'.
    const bool quoted =
        value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
    // The reader would trim blanks at either end, so a value such as " a" is written inside double
    // quotes to keep its leading blank.
    if (!value.empty() && (blank(value.front()) || blank(value.back()) || quoted))
        return '"' + value + '"';
    return value;
}

void registerWindowCaptions(Catalogue& catalogue)
{
    // Rows are registered in table order and FormCaption comes last, which gives the fixed order
    // that callers rely on.
    for (const CaptionRow& row : kCaptions)
        catalogue.setDefaultText(row.key, row.text);
    catalogue.setDefaultText("FormCaption", kEditionCaption);
}

} // namespace listora
