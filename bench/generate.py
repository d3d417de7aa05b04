#!/usr/bin/env python3
"""Generates the benchmark inputs with a fixed seed: an address list as users keep them (repeats, case
variants, blanks, malformed lines, CR LF breaks), an exclude list drawn from it, and a text of prose with
addresses inside it, like a saved web page or a change log."""
import argparse
import random

USERS = ["john", "mary", "li.wei", "zhang_san", "admin", "info", "sales", "support", "x-ray", "o'neil",
         "wang.fang", "chen99", "service", "hr", "team", "news", "contact", "dev", "ops", "jobs"]
TLDS = ["com", "net", "org", "cn", "com.cn", "de", "co.uk", "io", "edu", "info"]
WORDS = ("the list tool keeps every address once and sorts them by domain while a release note "
         "mentions fixes for sorting grouping and splitting of very large files in many folders").split()


def make_domains(rng, count):
    domains = []
    for i in range(count):
        name = "".join(rng.choice("abcdefghijklmnopqrstuvwxyz") for _ in range(rng.randint(3, 10)))
        if rng.random() < 0.15:
            name += "-" + str(i % 97)
        if rng.random() < 0.1:
            name = "mail." + name
        domains.append(name + "." + rng.choice(TLDS))
    return domains


def make_address(rng, domains):
    user = rng.choice(USERS) + str(rng.randint(0, 99999))
    return user + "@" + rng.choice(domains)


def vary(rng, line):
    r = rng.random()
    if r < 0.05:
        return line.upper()
    if r < 0.10:
        return line.capitalize()
    if r < 0.12:
        return " " + line + " "
    if r < 0.13:
        return ""
    if r < 0.14:
        return line.replace("@", " at ")
    if r < 0.15:
        return line + ";" + rng.choice(USERS)
    return line


def write_list(path, rng, domains, count):
    pool = []
    with open(path, "wb") as out:
        for _ in range(count):
            if pool and rng.random() < 0.3:
                line = rng.choice(pool)  # a repeat of an address already written
            else:
                line = make_address(rng, domains)
                if len(pool) < 200000:
                    pool.append(line)
            out.write(vary(rng, line).encode() + b"\r\n")
    return pool


def write_exclude(path, rng, pool, domains, count):
    with open(path, "wb") as out:
        for _ in range(count):
            line = rng.choice(pool) if rng.random() < 0.5 else make_address(rng, domains)
            out.write((line.upper() if rng.random() < 0.2 else line).encode() + b"\n")


def write_text(path, rng, domains, size):
    written = 0
    with open(path, "wb") as out:
        while written < size:
            words = [rng.choice(WORDS) for _ in range(rng.randint(6, 18))]
            if rng.random() < 0.5:
                words.insert(rng.randrange(len(words)), "<" + make_address(rng, domains) + ">")
            if rng.random() < 0.2:
                words.append("mailto:" + make_address(rng, domains) + ",")
            line = (" ".join(words) + ".\n").encode()
            out.write(line)
            written += len(line)


def write_distinct(path, rng, domains, count):
    """Addresses that differ in more than letter case, as a list is after removing duplicates."""
    seen = set()
    with open(path, "wb") as out:
        while len(seen) < count:
            line = make_address(rng, domains)
            if line not in seen:
                seen.add(line)
                out.write(line.encode() + b"\r\n")


def pivot_adversary(n):
    """The order in which the middle item of every range the quicksort partitions is the largest of that
    range (McIlroy's adversary against this pivot rule): each pass swaps it to the end and partitions the
    rest again. Returns, for each position, the rank of the line placed there."""
    at = list(range(n))
    ranks = [0] * n
    for last in range(n - 1, 0, -1):
        at[last // 2], at[last] = at[last], at[last // 2]
        ranks[at[last]] = last
    return ranks


def write_orders(folder, count):
    """From clean-{count}.txt and clean-{count // 2}.txt (lists sorted and cleaned by Listora), the orders that
    make the quicksort lopsided, each of `count` lines."""
    def lines(name):
        with open(f"{folder}/{name}", "rb") as source:
            return source.read().splitlines()

    full = lines(f"clean-{count}.txt")
    half = lines(f"clean-{count // 2}.txt")
    orders = {
        "twice": half + half,
        "upper-copy": half + [line.upper() for line in half],
        "pivot-adversary": [full[rank] for rank in pivot_adversary(len(full))],
        "sorted": full,
        "reversed": full[::-1],
        "organ-pipe": half + half[::-1],
        # Equal lines written two ways, so that the order of equal lines shows.
        "all-equal": [b"john@example.com", b"JOHN@EXAMPLE.COM"] * (count // 2),
    }
    for name, order in orders.items():
        with open(f"{folder}/{name}-{count}.txt", "wb") as out:
            out.write(b"".join(line + b"\r\n" for line in order))


NAMES = ["张伟", "王芳", "李娜", "Müller", "José", "Zoë", "Øyvind", "Łukasz", "Ærø", "Ñandú"]


def write_non_ascii(folder, rng, count):
    """list-{count}.txt with one line in ten written as a display name before the address, as an address
    book exports it: "张伟 <john@x.com>", "Müller <mary@y.de>"."""
    with open(f"{folder}/list-{count}.txt", "rb") as source, open(f"{folder}/non-ascii-{count}.txt", "wb") as out:
        for line in source:
            line = line.rstrip(b"\r\n")
            if line and rng.random() < 0.1:
                line = rng.choice(NAMES).encode() + b" <" + line + b">"
            out.write(line + b"\r\n")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--only-list", action="store_true")
    parser.add_argument("--distinct", type=int, help="write only distinct-N.txt, N addresses each once")
    parser.add_argument("--orders", type=int, help="write only the lopsided orders of N lines (see write_orders)")
    parser.add_argument("--text-mb", type=int, help="write only text-Nmb.txt, N MiB of prose with addresses")
    parser.add_argument("--non-ascii", type=int,
                        help="write only non-ascii-N.txt: list-N.txt with one line in ten holding a UTF-8 name")
    args = parser.parse_args()
    rng = random.Random(20261212)
    if args.orders:
        write_orders(args.folder, args.orders)
        return
    if args.non_ascii:
        write_non_ascii(args.folder, rng, args.non_ascii)
        return
    domains = make_domains(rng, 50000)
    if args.text_mb:
        write_text(f"{args.folder}/text-{args.text_mb}mb.txt", rng, domains, args.text_mb * 1024 * 1024)
        return
    if args.distinct:
        write_distinct(f"{args.folder}/distinct-{args.distinct}.txt", rng, domains, args.distinct)
        return
    pool = write_list(f"{args.folder}/list-{args.lines}.txt", rng, domains, args.lines)
    if args.only_list:
        return
    write_exclude(f"{args.folder}/exclude-300000.txt", rng, pool, domains, 300000)
    write_text(f"{args.folder}/text-20mb.txt", rng, domains, 20 * 1024 * 1024)


if __name__ == "__main__":
    main()
