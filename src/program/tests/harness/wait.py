"""The one way a test waits for a state: asked again and again until it
holds, with a bound, and an error that says what was waited for when the
bound passes. No test sleeps for a fixed time to let a state come about."""
import time


class WaitTimeout(AssertionError):
    """The bound of a wait passed before its state came about."""


def wait_until(predicate, timeout, what, interval=0.05, between=None):
    """What `predicate()` gives once it is true, asked every `interval`
    seconds (`between()`, when given, is called instead of sleeping: a main
    loop's iteration, say); raises WaitTimeout naming `what` when `timeout`
    seconds pass first. `what` may be a function of the last value, for an
    error that says what was seen instead."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            said = what(value) if callable(what) else what
            raise WaitTimeout(f"timed out after {timeout} s waiting for {said}")
        if between is None:
            time.sleep(interval)
        else:
            between(interval)


def settled(take, timeout, what, unlike=None, interval=0.05):
    """What `take()` gives once it gives the same twice in a row, `interval`
    seconds apart (a picture of a window whose painting is done), and other
    than `unlike` when given (the picture before an action whose outcome is
    to be seen); raises WaitTimeout naming `what` when `timeout` passes first."""
    last = [take()]

    def same():
        now = take()
        steady = now == last[0] and now != unlike and now
        last[0] = now
        return steady
    return wait_until(same, timeout, what, interval=interval)
