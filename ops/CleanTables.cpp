/*
 * Holds two fixed tables for the cleaning steps: misspelled domains, each tied to the provider
 * domain it is corrected to, and the user names of role mailboxes. correctedDomain builds a hash
 * map from the slip list on its first call and answers by exact match; isRoleAccount scans the
 * role list. Both compare bytes exactly, so letter case and surrounding blanks count: "Gmial.com"
 * finds no slip.
 */
#include "ops/CleanTables.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

namespace listora {
namespace {

// A misspelled domain and the domain it is corrected to.
struct Slip {
    std::string_view domain;
    std::string_view provider;
};

// Letters swapped, dropped or doubled, and the top-level domain mistyped. A slip that could stand for
// two providers (sina.co: sina.com or sina.cn?) is left out.
constexpr Slip kSlips[] = {
    {"gmial.com", "gmail.com"},
    {"gmai.com", "gmail.com"},
    {"gmal.com", "gmail.com"},
    {"gamil.com", "gmail.com"},
    {"gmali.com", "gmail.com"},
    {"gmaill.com", "gmail.com"},
    {"gnail.com", "gmail.com"},
    {"gmail.co", "gmail.com"},
    {"gmail.cm", "gmail.com"},
    {"gmail.con", "gmail.com"},
    {"gmail.om", "gmail.com"},
    {"gmail.comm", "gmail.com"},
    {"hotmial.com", "hotmail.com"},
    {"hotmal.com", "hotmail.com"},
    {"hotmai.com", "hotmail.com"},
    {"homail.com", "hotmail.com"},
    {"hotmil.com", "hotmail.com"},
    {"hotamil.com", "hotmail.com"},
    {"hotmail.co", "hotmail.com"},
    {"hotmail.cm", "hotmail.com"},
    {"hotmail.con", "hotmail.com"},
    {"yaho.com", "yahoo.com"},
    {"yahooo.com", "yahoo.com"},
    {"yhoo.com", "yahoo.com"},
    {"yaoo.com", "yahoo.com"},
    {"yahoo.cm", "yahoo.com"},
    {"yahoo.con", "yahoo.com"},
    {"outlok.com", "outlook.com"},
    {"outloo.com", "outlook.com"},
    {"otlook.com", "outlook.com"},
    {"outlook.co", "outlook.com"},
    {"outlook.cm", "outlook.com"},
    {"outlook.con", "outlook.com"},
    {"iclod.com", "icloud.com"},
    {"iclould.com", "icloud.com"},
    {"icloud.co", "icloud.com"},
    {"icloud.cm", "icloud.com"},
    {"icloud.con", "icloud.com"},
    {"qq.con", "qq.com"},
    {"qq.cm", "qq.com"},
    {"qq.co", "qq.com"},
    {"qq.ocm", "qq.com"},
    {"qq.comm", "qq.com"},
    {"qqq.com", "qq.com"},
    {"163.con", "163.com"},
    {"163.cm", "163.com"},
    {"163.co", "163.com"},
    {"163.ocm", "163.com"},
    {"163.comm", "163.com"},
    {"126.con", "126.com"},
    {"126.cm", "126.com"},
    {"126.co", "126.com"},
    {"126.ocm", "126.com"},
    {"126.comm", "126.com"},
    {"sina.con", "sina.com"},
    {"sina.ocm", "sina.com"},
    {"sian.com", "sina.com"},
    {"sohu.con", "sohu.com"},
    {"sohu.cm", "sohu.com"},
    {"sohu.co", "sohu.com"},
    {"shou.com", "sohu.com"},
    {"souhu.com", "sohu.com"},
    {"aliyun.con", "aliyun.com"},
    {"aliyun.cm", "aliyun.com"},
    {"aliyun.co", "aliyun.com"},
    {"aliyn.com", "aliyun.com"},
    {"aliuyn.com", "aliyun.com"},
    {"foxmail.con", "foxmail.com"},
    {"foxmail.cm", "foxmail.com"},
    {"foxmail.co", "foxmail.com"},
    {"foxmial.com", "foxmail.com"},
    {"foxmai.com", "foxmail.com"},
    {"foxmal.com", "foxmail.com"},
    {"yeah.ne", "yeah.net"},
    {"yeah.nt", "yeah.net"},
    {"yaeh.net", "yeah.net"},
    {"139.con", "139.com"},
    {"139.cm", "139.com"},
};

// Mailboxes of a function rather than a person: mail to them reaches no one who signed up.
constexpr std::string_view kRoleAccounts[] = {
    "abuse",      "admin",    "administrator", "billing", "contact",    "do-not-reply",  "donotreply", "help",
    "hostmaster", "hr",       "info",          "jobs",    "list",       "mailer-daemon", "marketing",  "newsletter",
    "no-reply",   "no_reply", "noreply",       "office",  "postmaster", "root",          "sales",      "security",
    "service",    "support",  "webmaster",
};

} // namespace

std::string_view correctedDomain(std::string_view domain)
{
    // A function-local static is built once, on the first call, and C++ makes that initialization
    // safe when several threads make that first call at once. Its keys and values view the string
    // literals of kSlips, which last as long as the program, so the map copies no text.
    static const std::unordered_map<std::string_view, std::string_view> slips = [] {
        std::unordered_map<std::string_view, std::string_view> table;
        for (const Slip& slip : kSlips)
            table.emplace(slip.domain, slip.provider);
        return table;
    }();
    // Only a whole-domain match counts: "gmial.com" gives "gmail.com", while "mx.gmial.com" or
    // "gmail.com" itself gives an empty view, which the caller reads as nothing to correct.
    const auto found = slips.find(domain);
    return found == slips.end() ? std::string_view() : found->second;
}

bool isRoleAccount(std::string_view user)
{
    // A linear search over the role names, matching only whole, exact names: "info" is a role
    // account, while "info2" and "Info" are not.
    return std::find(std::begin(kRoleAccounts), std::end(kRoleAccounts), user) != std::end(kRoleAccounts);
}

} // namespace listora
