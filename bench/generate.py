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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--lines", type=int, default=1_000_000)
    parser.add_argument("--only-list", action="store_true")
    args = parser.parse_args()
    rng = random.Random(20261212)
    domains = make_domains(rng, 50000)
    pool = write_list(f"{args.folder}/list-{args.lines}.txt", rng, domains, args.lines)
    if args.only_list:
        return
    write_exclude(f"{args.folder}/exclude-300000.txt", rng, pool, domains, 300000)
    write_text(f"{args.folder}/text-20mb.txt", rng, domains, 20 * 1024 * 1024)


if __name__ == "__main__":
    main()
