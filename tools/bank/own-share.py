#!/usr/bin/env python3
"""How much of each bank is about the language's own countries.

  own-share.py content/questions/*.tsv [--lists content/own-countries] [--since REV]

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
"""
import argparse
import collections
import csv
import os
import subprocess
import sys

APART = {"ca": {"Spain"}, "fr": {"francophone-other"}, "de": {"german-other"}}
LOW, HIGH = 10.0, 20.0


def bank_questions(path, text=None):
    rows = (text if text is not None else open(path, encoding="utf-8").read()).split("\n")[1:]
    return [r.split("\t")[2] for r in rows if r.count("\t") == 6]


def bank_at(path, rev):
    rel = os.path.relpath(os.path.abspath(path), repo_root(path))
    out = subprocess.run(["git", "show", f"{rev}:{rel}"], capture_output=True, text=True,
                         cwd=repo_root(path))
    if out.returncode != 0:
        sys.exit(f"own-share: cannot read {rel} at {rev}: {out.stderr.strip()}")
    return bank_questions(path, out.stdout)


def repo_root(path):
    out = subprocess.run(["git", "rev-parse", "--show-toplevel"], capture_output=True, text=True,
                         cwd=os.path.dirname(os.path.abspath(path)))
    return out.stdout.strip()


def read_list(path):
    listed = {}
    with open(path, encoding="utf-8", newline="") as f:
        for row in csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE):
            if row["code"] not in ("P", "W", "L"):
                sys.exit(f"own-share: {path}: code {row['code']!r} is not P, W or L")
            listed[row["question"]] = (row["code"], row["country"])
    return listed


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("banks", nargs="+")
    ap.add_argument("--lists", default=None, help="folder of the <lang>.tsv lists")
    ap.add_argument("--since", help="revision the lists were read at")
    args = ap.parse_args()
    print("| lang | questions | P | W | L | apart | own countries (P+W) | with L | not read |")
    print("|---|---|---|---|---|---|---|---|---|")
    outside = []
    for bank in args.banks:
        lang = os.path.splitext(os.path.basename(bank))[0]
        lists = args.lists or os.path.join(repo_root(bank), "content", "own-countries")
        path = os.path.join(lists, f"{lang}.tsv")
        if not os.path.exists(path):
            print(f"| {lang} | no list ({path}) |")
            continue
        questions = bank_questions(bank)
        listed = read_list(path)
        count = collections.Counter()
        for q in questions:
            if q in listed:
                code, country = listed[q]
                count["apart" if country in APART.get(lang, ()) and code != "L" else code] += 1
        unread = "-"
        if args.since:
            before = set(bank_at(bank, args.since))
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
