"""Scene object helpers: the JSON shapes of objects, meshes, references and particle systems."""


DISC_SEGMENTS = 24  # pads and rings up to 1.5 across: their edges stay within a third of a pixel of round


def obj(name, **kw):
    o = {"name": name}
    o.update(kw)
    return o


def visual(name, mesh, material, position=None, scale=None, rotation=None, shadow=False, segments=None):
    mf = {"type": "MeshFilter", "mesh": mesh}
    if segments:
        mf["segments"] = segments  # small round parts need few steps around; see docs/performance.md
    mr = {"type": "MeshRenderer", "material": material}
    if shadow:
        mr["castShadow"] = True
    o = obj(name, components=[mf, mr])
    if position is not None:
        o["position"] = position
    if scale is not None:
        o["scale"] = scale
    if rotation is not None:
        o["rotation"] = rotation
    return o


def ref(i):
    return {"ref": i}


def glow(name, material, position, diameter_x, diameter_z=None):
    """A round glow or shadow: a square, since its texture is clear outside the circle and two
    triangles rasterise faster than a disc's thin ones (a Plane is 10 x 10)."""
    return visual(name, "Plane", material, position, [diameter_x / 10, 1, (diameter_z or diameter_x) / 10])


def top_face(name, material, x0, x1, z0, z1, y):
    """The upward face of a box spanning x0..x1, z0..z1 at height y (a Plane is 10 x 10)."""
    return visual(name, "Plane", material, [(x0 + x1) / 2, y, (z0 + z1) / 2], [(x1 - x0) / 10, 1, (z1 - z0) / 10])


def front_face(name, material, x0, x1, y0, y1, z):
    """The face of a box towards the camera (-z) spanning x0..x1, y0..y1 at z."""
    return visual(name, "Quad", material, [(x0 + x1) / 2, (y0 + y1) / 2, z], [x1 - x0, y1 - y0, 1])


def tpl(name):
    return {"template": name}


def particles(color, **fields):
    p = {"type": "ParticleSystem", "startColor": color}
    p.update(fields)
    return p
