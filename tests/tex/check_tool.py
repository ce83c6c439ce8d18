#!/usr/bin/env python3
"""The command line of seminar-pdf: options, messages and exit statuses.

    check_tool.py TOOL

Each case runs the tool in a fresh folder and compares its exit status,
what it printed and the files it left with what the case expects.  Needs
pdftex, as the report checks do.
"""
import os
import subprocess
import sys
import tempfile

GOOD = b'\\input table.sty\r\nHello\r\n\\end\r\n'
BROKEN = b'\\input table.sty\r\nHello\r\n\\nosuchcommand\r\n\\end\r\n'
USAGE = 'usage: seminar-pdf [-o DIR] [-k] REPORT.tex...\n'


def case(name, args, status, stdout=None, stderr=None, stderr_has=(), files=(), absent=(), path=None):
    return dict(name=name, args=args, status=status, stdout=stdout, stderr=stderr, stderr_has=stderr_has,
                files=files, absent=absent, path=path)


CASES = [
    case('no report', [], 2, stdout='', stderr=USAGE),
    case('an unknown option', ['-x', 'good.tex'], 2, stderr='Illegal option -x\n' + USAGE, absent=['good.pdf']),
    case('-o without a folder', ['good.tex', '-o'], 1, stderr_has=['-o: no such file']),
    case('-o as the last word', ['-o'], 2, stderr='No arg for -o option\n' + USAGE),
    case('-h', ['-h'], 2, stderr=USAGE),
    case('beside the report, log removed', ['good.tex'], 0, stdout='{dir}/good.pdf\n', stderr='',
         files=['good.pdf'], absent=['good.log']),
    case('into a new folder, log kept', ['-k', '-o', 'pdf/a', 'good.tex'], 0, stdout='{dir}/pdf/a/good.pdf\n',
         files=['pdf/a/good.pdf', 'pdf/a/good.log']),
    case('clustered options', ['-kopdf', 'sub/other.tex'], 0, stdout='{dir}/pdf/other.pdf\n',
         files=['pdf/other.pdf', 'pdf/other.log']),
    case('a missing report does not stop the others', ['missing.tex', 'good.tex'], 1,
         stdout='{dir}/good.pdf\n', stderr='seminar-pdf: missing.tex: no such file\n', files=['good.pdf']),
    case('TeX stops', ['broken.tex'], 1, stdout='',
         stderr_has=['seminar-pdf: broken.tex: TeX stopped with an error:\n', '! Undefined control sequence.'],
         files=['broken.log'], absent=['broken.pdf']),
    case('a name TeX would read as a command', ['a%b.tex'], 1,
         stderr_has=['seminar-pdf: a%b.tex: TeX cannot read a name holding'], absent=['a%b.pdf', 'a%b.log']),
    case('no pdftex', ['good.tex'], 1, stdout='',
         stderr='seminar-pdf: pdftex not found (Debian: apt-get install texlive-base)\n', path='/nonexistent'),
]


def run_case(tool, c):
    with tempfile.TemporaryDirectory() as work:
        work = os.path.realpath(work)
        os.makedirs(os.path.join(work, 'sub'))
        for name, text in (('good.tex', GOOD), ('sub/other.tex', GOOD), ('broken.tex', BROKEN), ('a%b.tex', GOOD)):
            with open(os.path.join(work, name), 'wb') as f:
                f.write(text)
        env = dict(os.environ)
        if c['path']:
            env['PATH'] = c['path']
        proc = subprocess.run([tool] + c['args'], cwd=work, env=env, capture_output=True, text=True)
        problems = []
        if proc.returncode != c['status']:
            problems.append('exit status %d, not %d' % (proc.returncode, c['status']))
        for stream, got in (('stdout', proc.stdout), ('stderr', proc.stderr)):
            want = c[stream]
            if want is not None and got != want.format(dir=work):
                problems.append('%s %r, not %r' % (stream, got, want.format(dir=work)))
        for text in c['stderr_has']:
            if text not in proc.stderr:
                problems.append('stderr %r lacks %r' % (proc.stderr, text))
        for name in c['files']:
            if not os.path.isfile(os.path.join(work, name)):
                problems.append('no file %s' % name)
        for name in c['absent']:
            if os.path.exists(os.path.join(work, name)):
                problems.append('file %s left' % name)
        return problems


def main():
    tool = os.path.abspath(sys.argv[1])
    failed = 0
    for c in CASES:
        problems = run_case(tool, c)
        print('%s %s%s' % ('FAIL' if problems else 'ok  ', c['name'], ''.join('\n     ' + p for p in problems)))
        failed += bool(problems)
    print('%d of %d cases failed' % (failed, len(CASES)))
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
