"""What the harness's desktops and browsers share: each is a context manager
that closes itself at the end of its `with` block."""


class Closing:
    """`with Something(...) as it:` ... `it.close()` at the end, however the block ends."""

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()
