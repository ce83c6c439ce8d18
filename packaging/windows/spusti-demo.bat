@echo off
rem The program on the demo seminar: demo\ is its working folder.
cd /d "%~dp0demo"
start "" "%~dp0bin\seminar.exe"
