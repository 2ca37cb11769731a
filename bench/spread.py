"""How a bench's repeated figures are shown: min / median / max, and a percentile."""


def mmm(values, digits=1):
    values = sorted(values)
    form = "%%.%df / %%.%df / %%.%df" % (digits, digits, digits)
    return form % (values[0], values[len(values) // 2], values[-1]) if values else "-"


def percentile(values, q):
    values = sorted(values)
    return values[min(len(values) - 1, int(q * len(values)))] if values else float("nan")
