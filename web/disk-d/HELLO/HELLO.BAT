@echo off
echo Hello from D:\HELLO, arguments: %1 %2 %3 %4
pause
