"""The path a flyer takes with the stick untouched, step by step as the flight model flies it:
the speed value climbs by 50 a physics step to the cruise value, the dive angle eases from 15
to 10 degrees by 0.5 a step, the velocity is set along that angle each step and gravity acts
for one step on top. Course objects are placed on this line."""
import math

STEP = 0.02  # seconds
GRAVITY = 9.81


def glide(start, cruise=9000.0, heading=0.0, max_z=20000.0):
    x, y, z = start
    speed, angle = 0.0, 15.0
    points = [(x, y, z)]
    h = math.radians(heading)
    while z - start[2] < max_z and y > -50:
        if speed < cruise:
            speed += 50
        a = math.radians(angle)
        v = speed * STEP  # metres per second along the direction marker
        vx, vy, vz = v * math.cos(a) * math.sin(h), -v * math.sin(a) - GRAVITY * STEP, v * math.cos(a) * math.cos(h)
        x, y, z = x + vx * STEP, y + vy * STEP, z + vz * STEP
        points.append((x, y, z))
        angle = max(10.0, angle - 0.5)
    return points


def height_at(points, z):
    """The flyer's height where the glide crosses z (linear between steps)."""
    for (x0, y0, z0), (x1, y1, z1) in zip(points, points[1:]):
        if z0 <= z <= z1:
            t = (z - z0) / (z1 - z0) if z1 != z0 else 0
            return y0 + (y1 - y0) * t
    raise ValueError("the glide never reaches z=%s" % z)
