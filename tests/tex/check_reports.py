#!/usr/bin/env python3
"""Compiles the seminar's TeX reports to PDF and checks the PDFs' text.

    check_reports.py --tool tex/seminar-pdf REPORTS_DIR [--work DIR] [--long]

Every *.tex file in REPORTS_DIR (Windows-1250, as the program writes them)
is turned into a PDF with seminar-pdf.  A report fails when TeX stops with an
error or reports an overfull box or a missing character, when a page is not
A4, when a text of the report (a heading, a table row with its counts, an
address line) is not in the PDF's text in the report's order, when a word
lies outside the page's margins or anything is drawn at the page's edge, or
when a ranking has another number of pages than tables with rows.  A
document of pages set by a template (diplomas, invitations) must have one
page for each, showing its name, place and school or address.  A second check compiles every letter and sign of the code page and
compares the PDF's text with the code page's Unicode.  pdftotext splits
accented letters into base and combining mark, so its text is compared in
NFC.  Missing tools fail the run: the test command installs them.

A control byte and a byte the code page leaves unassigned must show as ^^
and its two hex digits; TeX prints the apostrophe and the grave accent as
closing and opening quotes.  With --long the reports hold texts too long for
their columns: a table's texts are cut, so only an ellipsis is looked for in
its PDF, while an address list must still show all of its text.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata
import xml.etree.ElementTree as ET

# Data characters that the reports write in a form TeX prints as they are.
ESCAPES = [
    (r'{\tt\char92}', '\\'), (r'{\tt\char123}', '{'), (r'{\tt\char125}', '}'),
    (r'{\tt\char95}', '_'), (r'{\tt\char94}', '^'), (r'{\tt\char126}', '~'),
    (r'{\tt\char34}', '"'), (r'{\char33}', '!'), (r'\$', '$'), (r'\&', '&'),
    (r'\#', '#'), (r'\%', '%'), ('$<$', '<'), ('$>$', '>'), ('$|$', '|'),
    (r'\@', '@'), (r'$\cdot$', '\u00b7'),
]
# Layout commands of the reports that print nothing.
SILENT = re.compile(r'\\input\s+\S+|\\[vh]offset\s*=?\s*\S+|\\[vh]size\s*=?\s*\S+'
                    r'|\\footline\s*\{\}|\\vfil\\eject|\\end\b|\\noindent|\\multispan\{\d+\}'
                    r'|\\hfil|\\rr|\\newline|\\bf\b|\\table|\\caption|\$\$')
# A control byte as the reports write it.
PLACEHOLDER = re.compile(r'\{\\tt\\char94\\char94 ([0-9a-f]{2})\}')
UNASSIGNED = {0x81, 0x83, 0x88, 0x90, 0x98}
MARGIN_PT = 14.0  # words must keep half a centimetre from the page's edges
A4_PT = (595.28, 841.89)  # pdfinfo's page size of A4, to its rounding
EDGE_PX = 4  # no ink this near the edge of a page drawn at 150 dpi


def comparable(text):
    """Text as compared: NFC, no white space, no hyphens (TeX may break words)."""
    text = unicodedata.normalize('NFC', text).replace('\u2019', "'").replace('\u2018', '`')
    return re.sub(r'[\s\-\u00ad]', '', text)


def decode(data):
    """Windows-1250 text with the unassigned bytes as TeX shows them."""
    return ''.join('^^%02x' % b if b in UNASSIGNED else bytes([b]).decode('cp1250') for b in data)


def shown_text(line):
    """The text TeX prints for a line of a report."""
    line = line.replace('--', '\u2013')  # a missing point value: en dash
    line = PLACEHOLDER.sub(lambda m: '^^' + m.group(1), line)
    for i, (tex, char) in enumerate(ESCAPES):
        line = line.replace(tex, '\0%d\0' % i)
    line = SILENT.sub('', line)
    line = re.sub(r'[{}!]', '', line)
    return re.sub(r'\0(\d+)\0', lambda m: ESCAPES[int(m.group(1))][1], line).strip()


def expected_texts(source):
    """The texts a report must show, one per line of the report, in order."""
    return [t for t in map(shown_text, source.split('\r\n')) if comparable(t)]


# A document of pages set by a template (diplomas, invitations): the macros
# each page gets, and the command that sets it on a line of its own.
PAGE_COMMAND = re.compile(r'^\\(?:def\\(meno|miesto|skola|adresa|riesitelia)\{|(diplom|potvrdenie|pozvanka|pozvankaskola)\r?$)',
                          re.M)


def braced(source, at):
    """The text between the brace at source[at] and the one that closes it."""
    depth = 0
    for i in range(at, len(source)):
        depth += {'{': 1, '}': -1}.get(source[i], 0)
        if depth == 0:
            return source[at + 1:i]
    raise ValueError('unbalanced braces')


def arguments(tex, command):
    """The first argument of every use of command in tex."""
    return [braced(tex, m.end() - 1) for m in re.finditer(re.escape(command) + r'\{', tex)]


def template_pages(source):
    """For each page of a template document, the texts it must show: the
    name and place of a diploma or a solver's letter, with the school or the
    address; the address and the invited names of a school's letter."""
    pages, defs = [], {}
    for m in PAGE_COMMAND.finditer(source):
        if m.group(1):
            defs[m.group(1)] = braced(source, m.end() - 1)
            continue
        kind = m.group(2)
        if kind in ('diplom', 'potvrdenie'):
            want = [defs['meno'], defs['miesto'], defs['skola']]
        elif kind == 'pozvanka':
            want = [defs['meno'], defs['miesto']] + arguments(defs['adresa'], '\\riadok')
        else:
            want = arguments(defs['adresa'], '\\riadok') + arguments(defs['riesitelia'], '\\riesitel')
        pages.append([shown_text(t) for t in want if comparable(shown_text(t))])
    return pages


def shows(text, want):
    """Is want in text, whole or, cut to its line, as a beginning of at
    least eight characters followed by an ellipsis?"""
    return want in text or any(want[:n] + '\u2026' in text for n in range(8, len(want)))


def check_template_pages(pdf, source, long_texts):
    """Every page of a template document is one page of the PDF and shows its
    texts; with long texts, cut ones end in an ellipsis."""
    problems = []
    wanted = template_pages(source)
    pages = run(['pdftotext', '-raw', '-enc', 'UTF-8', pdf, '-']).stdout.decode('utf-8').split('\f')
    pages = [comparable(p) for p in pages if p.strip()]
    if len(pages) != len(wanted):
        return ['%d pages for %d diplomas and letters' % (len(pages), len(wanted))]
    for number, (text, want) in enumerate(zip(pages, wanted), 1):
        if long_texts:
            if '\u2026' not in text:
                problems.append('page %d: no text cut with an ellipsis' % number)
            continue
        problems += ['page %d does not show %r' % (number, w) for w in want if not shows(text, comparable(w))]
    return problems[:10]


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, **kw)


def pdf_text(pdf):
    """The PDF's text without the page numbers, so that a text may go on
    over a page break."""
    pages = run(['pdftotext', '-raw', '-enc', 'UTF-8', pdf, '-']).stdout.decode('utf-8').split('\f')
    return '\n'.join(re.sub(r'\n\d+\s*$', '\n', page) for page in pages)


def words_off_page(pdf):
    """Words that come nearer than MARGIN_PT to a page's edge."""
    html = run(['pdftotext', '-bbox', '-enc', 'UTF-8', pdf, '-']).stdout.decode('utf-8')
    html = re.sub(r'<!DOCTYPE[^>]*>', '', html).replace('&nbsp;', ' ')
    root = ET.fromstring(html)
    bad, pages = [], 0
    for page in root.iter('{http://www.w3.org/1999/xhtml}page'):
        pages += 1
        w, h = float(page.get('width')), float(page.get('height'))
        for word in page.iter('{http://www.w3.org/1999/xhtml}word'):
            x0, y0, x1, y1 = (float(word.get(k)) for k in ('xMin', 'yMin', 'xMax', 'yMax'))
            if x0 < MARGIN_PT or y0 < MARGIN_PT or x1 > w - MARGIN_PT or y1 > h - MARGIN_PT:
                bad.append('%s (page %d)' % (word.text, pages))
    return bad, pages


def pages_not_a4(pdf):
    """Pages whose size is not A4."""
    info = run(['pdfinfo', '-f', '1', '-l', '100000', pdf]).stdout.decode('utf-8', 'replace')
    sizes = re.findall(r'^Page\s+(\d+) size:\s+([\d.]+) x ([\d.]+) pts', info, re.M)
    if not sizes:
        return ['no page sizes from pdfinfo']
    return ['page %s is %s x %s pt, not A4' % (n, w, h) for n, w, h in sizes
            if abs(float(w) - A4_PT[0]) > 0.01 or abs(float(h) - A4_PT[1]) > 0.01]


def empty_rows(pdf, work):
    """Table rows drawn with nothing in them, found on the pages' pictures:
    below a horizontal rule, a band framed by the table's left rule with no
    ink but the vertical rules.  Ink at a page's very edge is a drawing cut
    off by the paper, and reported too."""
    prefix = os.path.join(work, 'page')
    run(['pdftoppm', '-gray', '-r', '150', pdf, prefix])
    found = []
    for name in sorted(f for f in os.listdir(work) if f.startswith('page')):
        path = os.path.join(work, name)
        data = open(path, 'rb').read()
        os.remove(path)
        head = data.split(maxsplit=4)  # P5 width height maxval pixels
        w, h = int(head[1]), int(head[2])
        px = data[len(data) - w * h:]
        dark = [[px[y * w + x] < 160 for x in range(w)] for y in range(h)]
        edge = [y for y in range(h) if any(dark[y][:EDGE_PX]) or any(dark[y][w - EDGE_PX:])]
        edge += [y for y in list(range(EDGE_PX)) + list(range(h - EDGE_PX, h)) if any(dark[y])]
        if edge:
            found.append('ink at the edge of page %s' % name[5:-4].lstrip('0'))
        rules = {}  # row -> (first, last) column of a long horizontal rule
        for y in range(h):
            xs = [x for x in range(w) if dark[y][x]]
            if len(xs) > 100 and len(xs) > 0.9 * (xs[-1] - xs[0]):
                rules[y] = (xs[0], xs[-1])
        for y, (x0, x1) in rules.items():
            if y + 1 in rules:
                continue
            band = []
            for yy in range(y + 1, h):
                if yy in rules or not any(dark[yy][x] for x in range(x0, x0 + 3)):
                    break
                band.append(yy)
            if not band:
                continue  # the table's bottom rule
            ink = [x for x in range(x0, x1 + 1)
                   if any(dark[yy][x] for yy in band) and not all(dark[yy][x] for yy in band)]
            if not ink:
                found.append('an empty ruled row on page %s' % name[5:-4].lstrip('0'))
    return found


def compile_report(tool, tex, work):
    proc = run([tool, '-k', '-o', work, tex])
    name = os.path.splitext(os.path.basename(tex))[0]
    log_path = os.path.join(work, name + '.log')
    log = open(log_path, encoding='latin-1').read() if os.path.exists(log_path) else ''
    problems = []
    if proc.returncode != 0:
        problems.append('TeX failed:\n' + proc.stderr.decode('utf-8', 'replace'))
    for pattern in (r'^Overfull.*$', r'^Missing character.*$'):
        problems += re.findall(pattern, log, re.M)
    return os.path.join(work, name + '.pdf'), problems


def check_report(tool, tex, work, long_texts=False):
    source = decode(open(tex, 'rb').read())
    pdf, problems = compile_report(tool, tex, work)
    if not problems and not os.path.exists(pdf):
        problems.append('TeX wrote no PDF')
    if problems:
        return problems
    if template_pages(source):
        problems += check_template_pages(pdf, source, long_texts)
        problems += pages_not_a4(pdf)
        problems += empty_rows(pdf, work)
        problems += ['off the page: ' + w for w in words_off_page(pdf)[0][:5]]
        return problems
    text = comparable(pdf_text(pdf))
    at = 0
    cut = long_texts and '\\table' in source
    if cut and '\u2026' not in text:
        problems.append('no text cut with an ellipsis')
    for want in [] if cut else expected_texts(source):
        found = text.find(comparable(want), at)
        if found < 0:
            problems.append('not in the PDF (in order): %r' % want)
        else:
            at = found + len(comparable(want))
    problems += pages_not_a4(pdf)
    problems += empty_rows(pdf, work)
    bad, pages = words_off_page(pdf)
    problems += ['off the page: ' + w for w in bad[:5]]
    if re.search(r'\\bf\{p\.\}!\\bf\{(meno|prezývka)\}', source):
        tables = max(1, len(re.findall(r'\\bf\{p\.\}!', source)))
        if pages != tables:
            problems.append('%d pages for %d tables with rows' % (pages, tables))
    return problems


# Bytes of the code page that stand for nothing printable.
NOT_PRINTED = {0x81, 0x83, 0x88, 0x90, 0x98, 0xA0, 0xAD}


def check_letters(tool, work):
    """Every letter and sign of the code page, in text, bold and a table cell."""
    chars = [bytes([b]) for b in range(0x80, 0x100) if b not in NOT_PRINTED]
    line = b' '.join(chars)
    cells = b'!'.join(b' '.join(chars[i:i + 12]) for i in range(0, len(chars), 12))
    body = [b'\\input table.sty', line, b'\\bf ' + line, b'\\rm', b'$$', b'\\table{}',
            cells + b'\\hfil', b'\\caption{}', b'$$', b'\\end']
    tex = os.path.join(work, 'letters.tex')
    with open(tex, 'wb') as f:
        f.write(b''.join(l + b'\r\n' for l in body))
    pdf, problems = compile_report(tool, tex, work)
    if problems:
        return problems
    want = [c.decode('cp1250') for c in chars]
    got = unicodedata.normalize('NFC', pdf_text(pdf)).split()
    for part, offset in (('text', 0), ('bold', len(want)), ('table', 2 * len(want))):
        seen = got[offset:offset + len(want)]
        wrong = ['%s as %s' % (w, g) for w, g in zip(want, seen) if w != g]
        if wrong or len(seen) != len(want):  # after the first, the rest are shifted
            problems.append('%s: %s' % (part, (wrong or ['letters missing'])[0]))
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--tool', required=True, help='the seminar-pdf script')
    ap.add_argument('--work', help='folder for the PDFs and logs (default: a temporary one)')
    ap.add_argument('--long', action='store_true', help='the reports hold texts too long for their columns')
    ap.add_argument('reports', help='folder of .tex reports')
    args = ap.parse_args()
    missing = [t for t in ('pdftex', 'pdftotext', 'pdfinfo', 'pdftoppm') if shutil.which(t) is None]
    if missing:
        print('missing tools: %s (Debian: texlive-base, poppler-utils)' % ', '.join(missing))
        return 1
    work = args.work or tempfile.mkdtemp(prefix='seminar-tex-')
    os.makedirs(work, exist_ok=True)
    reports = sorted(f for f in os.listdir(args.reports) if f.endswith('.tex'))
    # School sheets of an empty school database are an empty file: there is
    # no document to compile.
    empty = [f for f in reports if os.path.getsize(os.path.join(args.reports, f)) == 0]
    reports = [f for f in reports if f not in empty]
    for name in empty:
        print('%-32s empty, nothing to compile' % name)
    if not reports:
        print('no .tex reports in ' + args.reports)
        return 1
    failed = 0
    results = [('code page letters', check_letters(args.tool, work))]
    for name in reports:
        results.append((name, check_report(args.tool, os.path.join(args.reports, name), work, args.long)))
    for name, problems in results:
        print('%-32s %s' % (name, 'ok' if not problems else 'FAILED'))
        for p in problems:
            print('    ' + p)
        failed += bool(problems)
    if not args.work and not failed:
        shutil.rmtree(work)
    elif failed:
        print('PDFs and logs: ' + work)
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
