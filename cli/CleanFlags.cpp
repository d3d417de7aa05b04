/*
 * Registers the cleaning recipe's command-line flags with CLI11 and turns the parsed flags into
 * the steps a run carries out. addCleanFlags binds each option to a field of the caller's
 * CleanFlags, so that struct must outlive parsing. cleanStepsOf is read afterwards and inverts the
 * no- and keep- flags, whose steps are on by default.
 */
#include "cli/CleanFlags.h"

namespace listora {

void addCleanFlags(CLI::App& sub, CleanFlags& flags)
{
    // One group name gathers every step flag under a single heading in the help.
    const std::string steps = "Steps (in this order)";
    sub.add_flag("--no-trim", flags.noTrim, "keep the blanks at both ends of each address")->group(steps);
    sub.add_flag("--keep-blank", flags.keepBlank, "keep blank lines")->group(steps);
    sub.add_flag("--lower", flags.lower, "lower-case whole addresses")->group(steps);
    sub.add_flag("--keep-malformed", flags.keepMalformed, "keep lines that are not plainly written addresses")
        ->group(steps);
    sub.add_flag("--fix-typos", flags.fixTypos, "fix unambiguous slips in the domains of well-known providers")
        ->group(steps);
    sub.add_flag("--drop-role", flags.dropRole, "drop role accounts such as admin@, noreply@, postmaster@")
        ->group(steps);
    sub.add_option("--drop-domains", flags.dropDomains, "drop the addresses of the domains in FILE, subdomains too")
        ->type_name("FILE")
        ->group(steps);
    // Bound to a vector, so each repeated --exclude FILE adds one more path instead of replacing
    // the last.
    sub.add_option("--exclude", flags.exclude, "drop the addresses found in FILE (repeatable: bounces, unsubscribes)")
        ->type_name("FILE")
        ->group(steps);
    sub.add_flag("--keep-duplicates", flags.keepDuplicates, "keep repeated addresses")->group(steps);
    sub.add_flag("--one-per-domain", flags.onePerDomain, "keep the first address of each domain")->group(steps);
    sub.add_flag("--sort", flags.sort, "sort the result as sort-addresses does")->group(steps);
    sub.add_option("--rejected", flags.rejected, "write each removed or fixed line with its reason to FILE")
        ->type_name("FILE");
}

CleanSteps cleanStepsOf(const CleanFlags& flags)
{
    CleanSteps steps;
    // With no flags given, trim, dropBlank, dropMalformed and removeDuplicates come out true and
    // every other boolean false.
    steps.trim = !flags.noTrim;
    steps.dropBlank = !flags.keepBlank;
    steps.lower = flags.lower;
    steps.dropMalformed = !flags.keepMalformed;
    steps.fixTypos = flags.fixTypos;
    steps.dropRole = flags.dropRole;
    // Paths pass through unchanged, so an absent option stays an empty string.
    steps.dropDomainsPath = flags.dropDomains;
    steps.excludePaths = flags.exclude;
    steps.removeDuplicates = !flags.keepDuplicates;
    steps.onePerDomain = flags.onePerDomain;
    steps.sort = flags.sort;
    steps.rejectedPath = flags.rejected;
    return steps;
}

} // namespace listora
