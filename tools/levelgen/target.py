"""One checkpoint, save point or stunt ring of a level's plan."""


class Target:
    """A checkpoint, save point or stunt ring: s is its arc length along the route (m), x and z
    its place, heading the way the route runs there; bend says it stands at a bend."""

    def __init__(self, kind, s, x, z, heading, bend=False, pin=None):
        self.kind, self.s, self.x, self.z, self.heading, self.bend = kind, s, x, z, heading, bend
        self.pin = pin  # the designer's description of a pinned target, None for a placed one
        self.name = None  # numbered in route order once every target has its place

    def describe(self):
        how = "pinned" if self.pin is not None else "placed"
        return "%s (%s at x %.0f, z %.0f)" % (self.name, how, self.x, self.z)
