"""Two logs of the traffic: a readable one and a JSON-lines event log that
tests read back (one object per line: dir "recv", "send", "note" or
"error", id, code, len, fields, hex)."""

import json
import sys
import time

from . import layouts as L
from . import tiles as T

ID_NAMES = {v: k for k, v in vars(L).items()
            if k.isupper() and isinstance(v, int) and not k.startswith(("OPT_", "MELD_", "DRAW_", "KONG_", "GANG_MODE", "INFO_", "FR_"))
            and k not in ("LOGIN_BODY", "LOGIN_RECORD", "PLAYER_RECORD", "GAME_INFO_BODY", "WIN_BODY",
                          "TILE_RECORD", "MELD_RECORD", "FAN_RESULT", "HAND_RESULT_BODY")}

CODE_FIELDS = {"code", "claimed", "c0", "c1", "c2", "c3"}


def id_name(msg_id):
    return ID_NAMES.get(msg_id, "?")


def describe_fields(msg_id, body):
    if msg_id not in L.LAYOUT:
        return None
    try:
        fields = L.unpack(msg_id, body)
    except ValueError:
        return None
    return fields


class EventLog:
    def __init__(self, text_path=None, json_path=None, echo=False):
        self._text = open(text_path, "a", encoding="utf-8") if text_path else None
        self._json = open(json_path, "a", encoding="utf-8") if json_path else None
        self._echo = echo
        self.errors = []

    def close(self):
        for f in (self._text, self._json):
            if f:
                f.close()

    def _write(self, line, obj):
        stamp = time.strftime("%H:%M:%S")
        if self._text:
            self._text.write("%s %s\n" % (stamp, line))
            self._text.flush()
        if self._echo:
            print(line, file=sys.stderr, flush=True)
        if self._json:
            obj["t"] = round(time.time(), 3)
            self._json.write(json.dumps(obj, ensure_ascii=False) + "\n")
            self._json.flush()

    def frame(self, direction, frame):
        fields = describe_fields(frame.msg_id, frame.body)
        text_fields = ""
        if fields:
            parts = []
            for k, v in fields.items():
                if k in CODE_FIELDS and isinstance(v, int):
                    parts.append("%s=%s" % (k, T.name(v)))
                elif k in ("state", "flags", "claim_mask") and isinstance(v, int):
                    parts.append("%s=0x%X" % (k, v))
                else:
                    parts.append("%s=%s" % (k, v))
            text_fields = " " + " ".join(parts)
        code = "" if frame.code is None else " code=%d" % frame.code
        arrow = "<-" if direction == "recv" else "->"
        self._write("%s 0x%X %s%s len=%d%s" % (arrow, frame.msg_id, id_name(frame.msg_id), code,
                                              len(frame.body), text_fields),
                    {"dir": direction, "id": frame.msg_id, "name": id_name(frame.msg_id),
                     "code": frame.code, "len": len(frame.body), "fields": fields,
                     "hex": frame.body.hex()})

    def note(self, text, **extra):
        self._write("   " + text, dict({"dir": "note", "text": text}, **extra))

    def error(self, text, **extra):
        self.errors.append(text)
        self._write("!! " + text, dict({"dir": "error", "text": text}, **extra))
