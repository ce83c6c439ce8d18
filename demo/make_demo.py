#!/usr/bin/env python3
"""Writes the demo seminar folder: data/zoln.sko and data/zoln.csv.

Invented people and schools: forty different solvers, most in the first two
years of a gymnázium, a few pupils of two dotted primary schools (grade 9),
some with nicknames; one of them typed in twice (Kráľ Ján and "Kral Jan"),
so that "Možné duplikáty..." has exactly one pair to show. The points give
shared places (places 10 to 12 share their total after the third series)
and a few solvers who signed up and never handed anything in. The files
are Windows-1250 with CR LF line ends; the series scores and running totals
follow the scoring rules (the best five counted problems, school-year rules
applied), so that a points entry in the program changes nothing it should
not.
"""
import random
import unicodedata
from pathlib import Path

HERE = Path(__file__).resolve().parent

SCHOOLS = [
    ("GJH", "Gymnázium", "Jána Hronca", "Lipová 12", "Bystrany", "01001"),
    ("GPO", "Gymnázium", "", "Poštová 9", "Horné Lúčky", "04001"),
    ("SPS", "Stredná priemyselná škola", "elektrotechnická", "Kvetná 3", "Dolná Ves", "97401"),
    (".ZSM", "Základná škola", "Mierová", "Mierová 44", "Nové Sady", "08001"),
    ("GBS", "Gymnázium", "Bilingválne", "Školská 1", "Čierna Voda", "91701"),
    (".ZSJ", "Základná škola", "Jarná", "Jarná 7", "Ružová Dolina", "94901"),
    ("GAM", "Gymnázium", "Alexandra Mráza", "Nábrežie 21", "Zelené Pole", "03601"),
]
GJH, GPO, SPS, ZSM, GBS, ZSJ, GAM = range(len(SCHOOLS))

# First name, surname, school, grade, nickname (empty: none), how well and
# how often the solver solves (0..1 each). The user guide's examples find
# their solvers here: "cer" Čerešňa, "stast" both Šťastný, "stast jur"
# only Juraj, "dur" Ďurko, "lud" Ľudmila.
SOLVERS = [
    ("Martin", "Ďurko", GJH, 2, "duro", 0.85, 0.95),
    ("Juraj", "Šťastný", GPO, 3, "jurko", 0.9, 1.0),
    ("Ján", "Šťastný", GAM, 1, "", 0.55, 0.8),
    ("Ľudmila", "Kováčová", GBS, 2, "mila", 0.8, 0.9),
    ("Tomáš", "Čerešňa", SPS, 1, "", 0.6, 0.85),
    ("Ján", "Kráľ", GJH, 2, "kralik", 0.7, 0.9),
    ("Zuzana", "Hrušková", GJH, 1, "zuzka", 0.75, 1.0),
    ("Peter", "Lipták", GPO, 4, "", 0.95, 0.9),
    ("Katarína", "Bieliková", GAM, 2, "katka", 0.5, 0.7),
    ("Michal", "Horváth", SPS, 3, "", 0.65, 0.8),
    ("Lucia", "Vargová", GBS, 1, "lucka", 0.7, 0.9),
    ("Adam", "Baláž", ZSM, 9, "adamko", 0.6, 0.9),
    ("Simona", "Molnárová", GJH, 3, "", 0.55, 0.75),
    ("Filip", "Tóth", GPO, 1, "fifo", 0.8, 0.85),
    ("Natália", "Hudecová", ZSJ, 9, "", 0.5, 0.8),
    ("Samuel", "Kollár", GAM, 4, "samo", 0.7, 0.6),
    ("Veronika", "Oravcová", GBS, 2, "", 0.45, 0.7),
    ("Jakub", "Polák", GJH, 1, "kubo", 0.65, 0.95),
    ("Barbora", "Mináriková", SPS, 2, "", 0.4, 0.6),
    ("Marek", "Sedlák", GPO, 2, "sedlo", 0.75, 0.8),
    ("Kristína", "Ševčíková", ZSM, 9, "kika", 0.45, 0.85),
    ("Matúš", "Krajčí", GJH, 3, "", 0.8, 0.7),
    ("Andrea", "Gajdošová", GAM, 1, "", 0.35, 0.6),
    ("Patrik", "Blaho", SPS, 4, "blaho", 0.5, 0.5),
    ("Nina", "Štefanková", GBS, 1, "ninka", 0.6, 0.8),
    ("Dominik", "Urban", ZSJ, 9, "", 0.55, 0.7),
    ("Laura", "Holubová", GJH, 2, "", 0.5, 0.65),
    ("Richard", "Jurík", GPO, 3, "riso", 0.7, 0.75),
    ("Ema", "Pavlíková", GAM, 2, "emka", 0.65, 0.9),
    ("Oliver", "Čech", SPS, 1, "", 0.4, 0.55),
    ("Sofia", "Rusnáková", ZSM, 9, "", 0.0, 0.0),
    ("Daniel", "Mráz", GJH, 4, "dano", 0.6, 0.45),
    ("Terézia", "Zelená", GBS, 3, "", 0.3, 0.5),
    ("Roman", "Bednár", GPO, 1, "", 0.0, 0.0),
    ("Alžbeta", "Vlková", GAM, 1, "betka", 0.55, 0.75),
    ("Viktor", "Hlavatý", SPS, 2, "", 0.45, 0.6),
    ("Paulína", "Kmeťová", ZSJ, 9, "paula", 0.4, 0.6),
    ("Ondrej", "Lukáč", GJH, 3, "", 0.5, 0.55),
    ("Réka", "Nagyová", GBS, 2, "", 0.6, 0.65),
]
# The same pupil typed in a second time, without diacritics, with the
# points of the second series she handed in; problem 2 of that series was
# entered with other points than in the first record.
DUPLICATE = ("Jan", "Kral", GJH, 2, "", 0.0, 0.0)
DUPLICATE_AFTER = "Kráľ"
STREETS = ["Hlavná", "Krátka", "Dlhá", "Lúčna", "Sadová", "Brezová", "Jaseňová", "Poľná", "Orechová", "Topoľová"]


def counted(points, grade):
    result = []
    for problem, v in enumerate(points, start=1):
        if v == -1:
            v = 0
        if grade >= 3 and problem <= 3:
            v = 0
        if grade == 2 and problem == 1:
            v = 0
        result.append(v)
    return result


def series_score(points, grade):
    return sum(sorted(counted(points, grade), reverse=True)[:5])


def total(solver):
    return sum(series_score(points, solver["grade"]) for points in solver["series"])


def text(v):
    return "-" if v == -1 else str(v)


def ascii_of(word):
    return unicodedata.normalize("NFKD", word).encode("ascii", "ignore").decode().lower()


def solve(rnd, skill, diligence):
    """Nine problems of one series: "-" where nothing came in."""
    if rnd.random() > diligence:
        return [-1] * 9
    points = []
    for problem in range(1, 10):
        if rnd.random() > 0.35 + 0.6 * diligence:
            points.append(-1)
        else:
            # The later problems are harder.
            chance = skill * (1.1 - problem / 12)
            points.append(min(9, max(0, round(rnd.gauss(9 * chance, 2)))))
    return points


def nudge(solver, target):
    """Changes the third series' points, one point at a time, until the
    running total is target."""
    points = solver["series"][2]
    for _ in range(200):
        gap = target - total(solver)
        if gap == 0:
            return
        values = counted(points, solver["grade"])
        best = sorted(range(9), key=lambda p: values[p], reverse=True)[:5]
        if gap > 0:
            problem = max((p for p in best if values[p] < 9 and counted_problem(p, solver["grade"])),
                          key=lambda p: values[p])
            points[problem] = max(points[problem], 0) + 1
        else:
            problem = min((p for p in best if values[p] > 0), key=lambda p: values[p])
            points[problem] -= 1
    raise SystemExit(f"cannot give {solver['surname']} {target} points")


def counted_problem(index, grade):
    problem = index + 1
    return not (grade >= 3 and problem <= 3) and not (grade == 2 and problem == 1)


def main():
    rnd = random.Random(2026)
    solvers = []
    for first, surname, school, grade, nick, skill, diligence in SOLVERS:
        series = [solve(rnd, skill, diligence) for _ in range(3)]
        solvers.append(dict(first=first, surname=surname, school=school, grade=grade, nick=nick, series=series))

    kral = next(s for s in solvers if s["surname"] == DUPLICATE_AFTER)
    kral["series"][1] = [-1] * 9
    kral["series"][1][1] = 6
    first, surname, school, grade, nick, _, _ = DUPLICATE
    twice = dict(first=first, surname=surname, school=school, grade=grade, nick=nick,
                 series=[[-1] * 9, [-1, 7, 5, -1, 4, -1, 2, -1, -1], [-1] * 9], twice=True)
    solvers.insert(solvers.index(kral) + 1, twice)
    assert len(solvers) == 40

    # Shared places: the 10th, 11th and 12th after the third series have the
    # same total, and so have the 2nd and 3rd.
    ranked = sorted((s for s in solvers if not s.get("twice")), key=total, reverse=True)
    for first, last in ((1, 2), (9, 11)):
        for solver in ranked[first + 1:last + 1]:
            nudge(solver, total(ranked[first]))
    # The camp's 20 best end between two totals, not within a shared place.
    ranked = sorted((s for s in solvers if not s.get("twice")), key=total, reverse=True)
    if total(ranked[19]) == total(ranked[20]):
        nudge(ranked[20], total(ranked[20]) - 1)
    ranked = sorted(solvers, key=total, reverse=True)
    totals = [total(s) for s in ranked]
    assert totals[19] > totals[20], totals[18:22]
    assert totals[0] > totals[1] == totals[2] > totals[3], totals[:4]
    assert totals[8] > totals[9] == totals[10] == totals[11] > totals[12], totals[8:13]

    lines = []
    for n, s in enumerate(solvers):
        school = SCHOOLS[s["school"]]
        if s.get("twice"):
            address = email = phone = ""
        else:
            street = f"{STREETS[n % len(STREETS)]} {n % 17 + 2}"
            address = f"{street}, {school[5][:3]} {school[5][3:]} {school[4]}"
            email = f"{ascii_of(s['first'])}.{ascii_of(s['surname'])}@example.org"
            phone = f"0900 {100000 + n * 7919 % 900000}"
        fields = [s["first"], s["surname"], str(s["school"]), str(s["grade"]), s["nick"], address, address, email,
                  "", "", "", phone]
        running = 0
        for points in s["series"]:
            score = series_score(points, s["grade"])
            running += score
            fields += [text(v) for v in points] + [str(score), str(running)]
        lines.append(";".join(fields))

    data = HERE / "data"
    data.mkdir(exist_ok=True)
    (data / "zoln.sko").write_bytes("".join(";".join(s) + "\r\n" for s in SCHOOLS).encode("cp1250"))
    (data / "zoln.csv").write_bytes("".join(line + "\r\n" for line in lines).encode("cp1250"))


if __name__ == "__main__":
    main()
