#!/usr/bin/env python3
"""Writes the demo seminar folder: data/zoln.sko and data/zoln.csv.

Invented people and schools. The files are Windows-1250 with CR LF line
ends; the series scores and running totals follow the scoring rules (the
best five counted problems, school-year rules applied), so that a points
entry in the program changes nothing it should not.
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

FIRST = ["Adam", "Barbora", "Cyril", "Dominika", "Ema", "Filip", "Gabriela", "Hugo", "Ivana", "Ján",
         "Katarína", "Ľubomír", "Mária", "Norbert", "Oľga", "Peter", "Réka", "Šimon", "Tereza", "Úrsula",
         "Viktor", "Zuzana", "Žofia", "Ondrej", "Lucia", "Matúš", "Natália", "Richard", "Simona", "Tomáš"]
SURNAME = ["Arbet", "Bielik", "Cibuľa", "Dlhý", "Ebner", "Fazuľa", "Gálik", "Hruška", "Ihnát", "Jablonka",
           "Kríž", "Lesný", "Mrkva", "Novák", "Orech", "Pšenica", "Repa", "Slivka", "Ťapák", "Uhorka",
           "Vŕba", "Záhradník", "Žitný", "Bôbik", "Čerešňa", "Horák", "Ľanový", "Mak", "Pór", "Šalát"]
STREETS = ["Hlavná", "Krátka", "Dlhá", "Lúčna", "Sadová", "Brezová", "Jaseňová", "Poľná"]
GRADES = [9, 1, 1, 2, 2, 3, 3, 4, 4]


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


def text(v):
    return "-" if v == -1 else str(v)


def main():
    rnd = random.Random(2024)
    solvers = []
    for i in range(40):
        first, surname = FIRST[i % len(FIRST)], SURNAME[(i * 7) % len(SURNAME)]
        school = rnd.randrange(len(SCHOOLS))
        grade = rnd.choice(GRADES)
        diligence = rnd.random()
        series = []
        for _ in range(3):
            series.append([rnd.randint(0, 9) if rnd.random() < diligence else -1 for _ in range(9)])
        solvers.append([first, surname, school, grade, series])
    # Ties: two pairs of solvers with the same school year hand in the same work.
    for a, b in ((3, 17), (8, 29)):
        solvers[b][3] = solvers[a][3]
        solvers[b][4] = [list(s) for s in solvers[a][4]]

    lines = []
    for n, (first, surname, school, grade, series) in enumerate(solvers):
        nick = (first[:3] + surname[:2]).lower()
        street = f"{STREETS[n % len(STREETS)]} {n + 3}"
        town = SCHOOLS[school][4]
        address = f"{street}, {SCHOOLS[school][5][:3]} {SCHOOLS[school][5][3:]} {town}"
        ascii_nick = unicodedata.normalize("NFKD", nick).encode("ascii", "ignore").decode()
        email = f"{ascii_nick}@example.org"
        phone = f"0900 {100000 + n * 7919 % 900000}"
        fields = [first, surname, str(school), str(grade), nick, address, address, email, "", "", "", phone]
        total = 0
        for points in series:
            score = series_score(points, grade)
            total += score
            fields += [text(v) for v in points] + [str(score), str(total)]
        lines.append(";".join(fields))

    data = HERE / "data"
    data.mkdir(exist_ok=True)
    (data / "zoln.sko").write_bytes("".join(";".join(s) + "\r\n" for s in SCHOOLS).encode("cp1250"))
    (data / "zoln.csv").write_bytes("".join(line + "\r\n" for line in lines).encode("cp1250"))


if __name__ == "__main__":
    main()
