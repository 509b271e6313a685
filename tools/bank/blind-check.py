#!/usr/bin/env python3
"""Blind checks of a question bank, by a reader who did not write it.

  blind-check.py sample BANK.tsv OUT_DIR [--since REV] [--per-band 1:25,2:25,3:25,4:40,5:all]
                 [--seed N] [--prefix ID] [--skip-read CHECK_DIR...]
      Draws the reader's sample: every question new or changed since git
      revision REV (if given) plus, per stored difficulty, up to the given
      number of the others ("all" takes the whole band). --skip-read leaves
      out the questions those earlier checks already put to a reader. Writes
      OUT_DIR/questions.tsv (id, question, answers shuffled as A-D; nothing
      marks the right one or the difficulty) and OUT_DIR/key.tsv (id, right
      letter, stored difficulty, bank line, whether it is new).

  blind-check.py apply OUT_DIR BANK.tsv [--top-keeps 4]
      Moves the questions the reader found too easy for their band one band
      down: a difficulty 5 rated below --top-keeps, any other band rated two
      or more below it. Questions are found in the bank by their text.

  blind-check.py bands BANK.tsv CHECK_DIR...
      The readers' ratings of the questions as they stand now: for each
      difficulty of the bank, the mean rating of its questions that a reader
      rated (a later check overrides an earlier one), and how many that is.

  blind-check.py compare OUT_DIR
      Compares the reader's OUT_DIR/answers.tsv (id, answer, rating 1-5,
      verdict, comment) with the key and writes OUT_DIR/report.md:
      disagreements, every verdict that is not "ok", and the mean rating per
      stored difficulty (all, and new questions only).

The key is matched to the bank by question text afterwards, since lines move.
"""
import argparse
import csv
import os
import random
import statistics
import sys

from bankfile import bank_at, read_bank_text

HEADER = ["dificultat", "tema", "pregunta", "solucio", "resposta1", "resposta2", "resposta3"]
LETTERS = "ABCD"


def parse_per_band(text):
    wanted = {}
    for entry in text.split(","):
        band, _, count = entry.partition(":")
        wanted[int(band)] = None if count == "all" else int(count)
    return wanted


def sample(args):
    with open(args.bank, encoding="utf-8") as f:
        rows = read_bank_text(f.read(), args.bank)
    old = set()
    if args.since:
        old = {tuple(fields[2:]) for _, fields in bank_at(args.bank, args.since)}
    rng = random.Random(args.seed)
    already = set()
    for folder in args.skip_read or []:
        already |= {question_of(r) for r in read_tsv(os.path.join(folder, "questions.tsv"))}
    rows = [(n, f) for n, f in rows if f[2] not in already]
    new = [(n, f) for n, f in rows if args.since and tuple(f[2:]) not in old]
    rest = [(n, f) for n, f in rows if not (args.since and tuple(f[2:]) not in old)]
    chosen = [(n, f, True) for n, f in new]
    for band, count in sorted(parse_per_band(args.per_band).items()):
        pool = [(n, f) for n, f in rest if int(f[0]) == band]
        picked = pool if count is None else rng.sample(pool, min(count, len(pool)))
        chosen += [(n, f, False) for n, f in picked]
    rng.shuffle(chosen)
    os.makedirs(args.out, exist_ok=True)
    with open(os.path.join(args.out, "questions.tsv"), "w", encoding="utf-8", newline="") as q, \
         open(os.path.join(args.out, "key.tsv"), "w", encoding="utf-8", newline="") as k:
        q.write("id\tquestion\tA\tB\tC\tD\n")
        k.write("id\tright\tdifficulty\tline\tnew\n")
        for index, (number, fields, is_new) in enumerate(chosen, start=1):
            answers = [fields[3], fields[4], fields[5], fields[6]]
            order = list(range(4))
            rng.shuffle(order)
            shown = [answers[i] for i in order]
            right = LETTERS[order.index(0)]
            ident = f"{args.prefix}{index:04d}"
            q.write("\t".join([ident, fields[2]] + shown) + "\n")
            k.write(f"{ident}\t{right}\t{fields[0]}\t{number}\t{'yes' if is_new else 'no'}\n")
    print(f"{len(chosen)} questions ({len(new)} new or changed) in {args.out}")


def read_tsv(path):
    with open(path, encoding="utf-8", newline="") as f:
        return list(csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE))


def question_of(row):
    # The question is the second column, whatever an older check named it.
    return list(row.values())[1]


def compare(args):
    questions = {r["id"]: r for r in read_tsv(os.path.join(args.out, "questions.tsv"))}
    key = {r["id"]: r for r in read_tsv(os.path.join(args.out, "key.tsv"))}
    answers = {r["id"]: r for r in read_tsv(os.path.join(args.out, "answers.tsv"))}
    lines = [f"# Blind check report: {os.path.basename(os.path.normpath(args.out))}", ""]
    lines.append(f"In the sample: {len(key)}; answered: {len(answers)}; "
                 f"new or changed: {sum(1 for r in key.values() if r.get('new') == 'yes')}")
    missing = sorted(set(key) - set(answers))
    if missing:
        lines.append(f"Not answered: {len(missing)} ({', '.join(missing[:20])}{' ...' if len(missing) > 20 else ''})")
    disagreements = [i for i in sorted(answers) if i in key and answers[i]["answer"].strip().upper() != key[i]["right"]]
    lines += ["", f"Agreement with the key: {len(answers) - len(disagreements)}/{len(answers)}", "",
              "## Disagreements", "", "| id | line | difficulty | question | reader | key |", "|---|---|---|---|---|---|"]
    for i in disagreements:
        q, k, a = questions[i], key[i], answers[i]
        mine = a["answer"].strip().upper()
        mine_text = q.get(mine, "?") if mine in LETTERS else "?"
        lines.append(f"| {i} | {k['line']} | {k['difficulty']} | {q['question']} | {mine} {mine_text} | "
                     f"{k['right']} {q[k['right']]} |")
    lines += ["", "## Verdicts that are not ok", ""]
    verdicts = {}
    for i, a in sorted(answers.items()):
        verdict = (a.get("verdict") or "ok").strip().lower()
        if verdict != "ok":
            verdicts.setdefault(verdict, []).append(i)
    for verdict, ids in sorted(verdicts.items()):
        lines += [f"### {verdict} ({len(ids)})", "", "| id | line | difficulty | question | comment |", "|---|---|---|---|---|"]
        for i in ids:
            lines.append(f"| {i} | {key[i]['line']} | {key[i]['difficulty']} | {questions[i]['question']} | "
                         f"{(answers[i].get('comment') or '').strip()} |")
        lines.append("")
    lines += ["## Mean rating per stored difficulty", "", "| stored | rated (all) | n | rated (new) | n |", "|---|---|---|---|---|"]
    for band in range(1, 6):
        def ratings(only_new):
            out = []
            for i, a in answers.items():
                if i in key and int(key[i]["difficulty"]) == band and (not only_new or key[i].get("new") == "yes"):
                    try:
                        out.append(int(a["rating"]))
                    except ValueError:
                        pass
            return out
        every, fresh = ratings(False), ratings(True)
        mean = lambda xs: f"{statistics.mean(xs):.2f}" if xs else "-"
        lines.append(f"| {band} | {mean(every)} | {len(every)} | {mean(fresh)} | {len(fresh)} |")
    with open(os.path.join(args.out, "report.md"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")
    print("\n".join(lines[-8:]))
    print(f"disagreements: {len(disagreements)}; not ok: {sum(len(v) for v in verdicts.values())}")


def apply(args):
    questions = {r["id"]: r for r in read_tsv(os.path.join(args.out, "questions.tsv"))}
    answers = {r["id"]: r for r in read_tsv(os.path.join(args.out, "answers.tsv"))}
    with open(args.bank, encoding="utf-8") as f:
        text = f.read()
    lines = text.split("\n")
    where = {}
    for index, line in enumerate(lines):
        fields = line.split("\t")
        if index > 0 and len(fields) == 7:
            where.setdefault(fields[2], []).append(index)
    moved, missing = {}, 0
    for ident, answer in answers.items():
        try:
            rating = int(answer["rating"])
        except (ValueError, KeyError):
            continue
        if ident not in questions:
            continue
        for index in where.get(question_of(questions[ident]), []):
            fields = lines[index].split("\t")
            band = int(fields[0])
            low = rating < args.top_keeps if band == 5 else rating <= band - 2
            if low and band > 1:
                fields[0] = str(band - 1)
                lines[index] = "\t".join(fields)
                moved[(band, band - 1)] = moved.get((band, band - 1), 0) + 1
            break
        else:
            missing += 1
    with open(args.bank, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    for (a, b), n in sorted(moved.items(), reverse=True):
        print(f"moved {n} from difficulty {a} to {b}")
    if missing:
        print(f"{missing} answered questions are no longer in the bank (rewritten or removed)")


def bands(args):
    rating = {}
    for folder in args.checks:
        if not all(os.path.exists(os.path.join(folder, f)) for f in ("questions.tsv", "answers.tsv")):
            print(f"{folder}: no reader's answers, left out")
            continue
        questions = {r["id"]: r for r in read_tsv(os.path.join(folder, "questions.tsv"))}
        for r in read_tsv(os.path.join(folder, "answers.tsv")):
            try:
                rating[question_of(questions[r["id"]])] = int(r["rating"])
            except (KeyError, ValueError):
                pass
    with open(args.bank, encoding="utf-8") as f:
        rows = read_bank_text(f.read(), args.bank)
    print(f"{args.bank}: {len(rows)} questions")
    print("| difficulty | questions | rated | mean rating |")
    print("|---|---|---|---|")
    for band in range(1, 6):
        inside = [fields for _, fields in rows if int(fields[0]) == band]
        rated = [rating[f[2]] for f in inside if f[2] in rating]
        mean = f"{statistics.mean(rated):.2f}" if rated else "-"
        print(f"| {band} | {len(inside)} | {len(rated)} | {mean} |")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    commands = parser.add_subparsers(dest="command", required=True)
    s = commands.add_parser("sample")
    s.add_argument("bank")
    s.add_argument("out")
    s.add_argument("--since")
    s.add_argument("--per-band", default="1:25,2:25,3:25,4:40,5:all")
    s.add_argument("--seed", type=int, default=1)
    s.add_argument("--prefix", default="q-")
    s.add_argument("--skip-read", nargs="*")
    c = commands.add_parser("compare")
    c.add_argument("out")
    a = commands.add_parser("apply")
    a.add_argument("out")
    a.add_argument("bank")
    a.add_argument("--top-keeps", type=int, default=4)
    b = commands.add_parser("bands")
    b.add_argument("bank")
    b.add_argument("checks", nargs="+")
    args = parser.parse_args()
    {"sample": sample, "compare": compare, "apply": apply, "bands": bands}[args.command](args)


if __name__ == "__main__":
    main()
