#!/usr/bin/env python3
"""How much of each bank is about the language's own countries.

  own-share.py content/questions/*.tsv [--lists content/own-countries] [--since REV]
  own-share.py content/questions/*.tsv --second-reader content/own-countries/second-reader

A reader went through every question of every bank and listed, in
content/own-countries/<lang>.tsv, the ones about the language's own
countries (code, country, subject, question):

  P  the country itself: its places, history, institutions, customs, food,
     sport competitions and clubs;
  W  a person, work, brand or invention of the country (Shakespeare,
     Beethoven, the Beatles, Volkswagen), even in a "world" topic;
  L  the language itself (its words, grammar, spelling, idioms).

The share that counts is P + W over the whole bank; L is shown beside it.
Places the reader listed but that are not the language's own countries
(Spain in general for Catalan, French-speaking Africa for French, South
Tyrol for German) are counted apart. Questions are matched by their text, so
a list keeps working when lines move; a question rewritten since the reading
no longer matches and drops out of the count. --since REV names the
revision the lists were read at and counts the questions added after it,
which nobody has read for this yet.

--second-reader DIR compares the lists with a second reader's independent
reading of a random sample (DIR/<lang>.tsv: code, or "-" for a question not
about the own countries, country, question): how often the two agree on
whether a question counts, and the share each reader finds in the sample.
"""
import argparse
import collections
import csv
import os
import sys

from bankfile import bank_at, read_bank_text

# The lists: content/own-countries of the repository this script is in.
LISTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "own-countries")
APART = {"ca": {"Spain"}, "fr": {"francophone-other"}, "de": {"german-other"}}
LOW, HIGH = 10.0, 20.0


def bank_questions(path):
    with open(path, encoding="utf-8") as f:
        return [fields[2] for _, fields in read_bank_text(f.read(), path)]


def read_list(path):
    listed = {}
    with open(path, encoding="utf-8", newline="") as f:
        for row in csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE):
            if row["code"] not in ("P", "W", "L"):
                sys.exit(f"own-share: {path}: code {row['code']!r} is not P, W or L")
            listed[row["question"]] = (row["code"], row["country"])
    return listed


def is_own(code, country, lang):
    return code in ("P", "W") and country not in APART.get(lang, ())


def second_reading(banks, lists, folder):
    print("| lang | sample | first reader | second reader | agree | kappa |")
    print("|---|---|---|---|---|---|")
    for bank in banks:
        lang = os.path.splitext(os.path.basename(bank))[0]
        path = os.path.join(folder, f"{lang}.tsv")
        if not os.path.exists(path):
            continue
        listed = read_list(os.path.join(lists, f"{lang}.tsv"))
        with open(path, encoding="utf-8", newline="") as f:
            rows = list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))
        in_bank = set(bank_questions(bank))
        rows = [r for r in rows if r["question"] in in_bank]  # removed or rewritten since the reading
        first = [is_own(*listed[r["question"]], lang) if r["question"] in listed else False for r in rows]
        second = [is_own(r["code"], r["country"], lang) for r in rows]
        n = len(rows)
        if n == 0:
            continue
        agree = sum(a == b for a, b in zip(first, second)) / n
        pa, pb = sum(first) / n, sum(second) / n
        chance = pa * pb + (1 - pa) * (1 - pb)
        kappa = (agree - chance) / (1 - chance) if chance < 1 else 1.0
        print(f"| {lang} | {n} | {100 * pa:.1f}% | {100 * pb:.1f}% | {100 * agree:.1f}% | {kappa:.2f} |")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("banks", nargs="+")
    ap.add_argument("--lists", default=LISTS, help="folder of the <lang>.tsv lists")
    ap.add_argument("--since", help="revision the lists were read at")
    ap.add_argument("--second-reader", help="folder of a second reader's sample readings")
    args = ap.parse_args()
    missing = [b for b in args.banks if not os.path.isfile(b)]
    if missing:
        sys.exit(f"own-share: no such bank: {', '.join(missing)}")
    if args.second_reader:
        second_reading(args.banks, args.lists, args.second_reader)
        return
    print("| lang | questions | P | W | L | apart | own countries (P+W) | with L | not read |")
    print("|---|---|---|---|---|---|---|---|---|")
    outside = []
    for bank in args.banks:
        lang = os.path.splitext(os.path.basename(bank))[0]
        path = os.path.join(args.lists, f"{lang}.tsv")
        if not os.path.exists(path):
            print(f"| {lang} | no list ({path}) |")
            continue
        questions = bank_questions(bank)
        listed = read_list(path)
        count = collections.Counter()
        for q in questions:
            if q in listed:
                code, country = listed[q]
                count["apart" if code != "L" and not is_own(code, country, lang) else code] += 1
        unread = "-"
        if args.since:
            before = {fields[2] for _, fields in bank_at(bank, args.since)}
            unread = sum(1 for q in questions if q not in before)
        n = len(questions)
        own = 100 * (count["P"] + count["W"]) / n
        with_l = 100 * (count["P"] + count["W"] + count["L"]) / n
        print(f"| {lang} | {n} | {count['P']} | {count['W']} | {count['L']} | {count['apart']} "
              f"| {own:.1f}% | {with_l:.1f}% | {unread} |")
        if not LOW <= own <= HIGH:
            outside.append(f"{lang} {own:.1f}%")
    if outside:
        print(f"outside {LOW:.0f}-{HIGH:.0f}%: " + ", ".join(outside))


if __name__ == "__main__":
    main()
