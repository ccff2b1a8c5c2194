// Which link targets the controls hand to the shell: web addresses only
// ("http://", "https://" or "www.", in any case). Anything else in a text
// from outside could name a program to start.
#pragma once

bool ODIsWebLink(const char* target);
