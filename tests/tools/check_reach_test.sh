#!/usr/bin/env bash
# tools/check-reach: in a small tree, the functions that no code of the
# program names are reported (a call from a test does not count, nor does a
# function's call of itself), and so are list entries that cover nothing or
# give no reason; a call through a used macro, an override, an entry point
# and a function that only hands out a member are not. The members of a class
# template with a defaulted parameter are checked like any class's.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
check=$here/../../tools/check-reach
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

mkdir -p "$tree/client" "$tree/table" "$tree/tests" "$tree/tools"
cat > "$tree/table/Box.h" <<'SRC'
#define ON_PING() Register(&Pinged)
struct Base { virtual void Draw() = 0; };
struct Box : Base {
    int Size() const { return m_nSize; }
    int Area() const { return m_nSize * m_nSize; }
    void Draw() override {}
    void Grow();
    int m_nSize = 0;
};
int Register(void (*fn)());
void Pinged();
template <class T, class U = const T&>
class Bag {
public:
    void Drop() {}
};
SRC
cat > "$tree/table/Box.cpp" <<'SRC'
#include "table/Box.h"
void Box::Grow() { ++m_nSize; }
int Register(void (*fn)()) { fn(); return 0; }
void Pinged() {}
int Countdown(int n) { return n > 0 ? Countdown(n - 1) : 0; }
int Listed() { return 1; }
SRC
cat > "$tree/client/App.cpp" <<'SRC'
#include "table/Box.h"
// Unused() is named in this comment only, and "Unused()" in a string.
static const char* kText = "Unused()";
int Used(Base& b) { b.Draw(); return ON_PING(); }
int Unused() { return 2; }
int main() { Box b; return Used(b) + b.Size(); }
SRC
cat > "$tree/tests/AppTest.cpp" <<'SRC'
int Unused();
int Countdown(int);
int t() { return Unused() + Countdown(3); }
SRC
cat > "$tree/tools/reach-list" <<'SRC'
# a comment
Reasonless
Listed  an operation that nothing calls yet
== gone since
Gone
SRC

out=$(python3 "$check" "$tree" 2>/dev/null)
rc=$?
fail=0
[ "$rc" -eq 1 ] || { echo "exit code $rc, expected 1"; fail=1; }
expect() { grep -q "$1" <<<"$out" || { echo "not reported: $1"; fail=1; }; }
expect '^client/App.cpp:5: Unused is reached by no code of the program$'
expect '^table/Box.cpp:5: Countdown is reached by no code of the program$'
expect '^table/Box.cpp:2: Box::Grow is reached by no code of the program$'
expect '^table/Box.h:5: Box::Area is reached by no code of the program$'
expect '^table/Box.h:15: Bag::Drop is reached by no code of the program$'
expect '^tools/reach-list:5: Gone is reached now or gone: take it off the list$'
expect '^tools/reach-list:2: Reasonless says not why it stays unreached$'
expect '^tools/reach-list:2: Reasonless is reached now or gone: take it off the list$'
[ "$(grep -c . <<<"$out")" -eq 8 ] || { echo "expected exactly eight reports:"; echo "$out"; fail=1; }
exit $fail
