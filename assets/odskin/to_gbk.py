#!/usr/bin/env python3
"""Writes a UTF-8 text file as the program reads it: GBK with CRLF lines."""
import sys

src, dst = sys.argv[1], sys.argv[2]
text = open(src, encoding="utf-8").read().replace("\r\n", "\n").replace("\n", "\r\n")
open(dst, "wb").write(text.encode("gbk"))
