"""A small table server for the client's tests: one human seat, three
computer seats, hands dealt from a seeded wall."""
