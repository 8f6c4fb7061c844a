"""Small builders for scene-file JSON: objects, components, references and UI elements."""
import json
import os


def ref(path):
    return {"ref": path}


def comp(type_, **fields):
    c = {"type": type_}
    c.update(fields)
    return c


def _pose(o, pos, rot, scale):
    for key, value in (("position", pos), ("rotation", rot), ("scale", scale)):
        if value is not None:
            o[key] = [round(v, 3) for v in value]


def obj(name, pos=None, rot=None, scale=None, comps=(), children=(), tag=None, layer=None,
        active=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    _pose(o, pos, rot, scale)
    if comps:
        o["components"] = list(comps)
    if children:
        o["children"] = list(children)
    return o


def instance(template, name=None, pos=None, rot=None, scale=None, overrides=None, children=()):
    o = {"template": template}
    if name:
        o["name"] = name
    _pose(o, pos, rot, scale)
    if overrides:
        o["set"] = overrides
    if children:
        o["children"] = list(children)
    return o


def rect(anchor=(0.5, 0.5), pivot=None, pos=(0, 0), size=(100, 100), anchor_max=None):
    return comp("RectTransform", anchorMin=list(anchor),
                anchorMax=list(anchor_max if anchor_max else anchor),
                pivot=list(pivot if pivot else anchor), anchoredPosition=list(pos),
                sizeDelta=list(size))


def ui(name, anchor=(0.5, 0.5), pivot=None, pos=(0, 0), size=(100, 100), comps=(), children=(),
       active=None, anchor_max=None):
    return obj(name, comps=[rect(anchor, pivot, pos, size, anchor_max)] + list(comps),
               children=children, active=active)


def stretch(name, comps=(), children=(), active=None, inset=0):
    return obj(name, comps=[rect((0, 0), (0.5, 0.5), (0, 0), (-2 * inset, -2 * inset), (1, 1))]
               + list(comps), children=children, active=active)


def image(color, **fields):
    return comp("Image", color=color, **fields)


def text(s, size=48, color="#ffffff", align="MiddleCenter", bold=True, **fields):
    f = dict(text=s, fontSize=size, color=color, alignment=align)
    if bold:
        f["fontStyle"] = "Bold"
    f.update(fields)
    return comp("Text", **f)


def label(name, s, anchor=(0.5, 0.5), pos=(0, 0), size=(600, 80), font=48, color="#ffffff",
          align="MiddleCenter", pivot=None, active=None):
    return ui(name, anchor, pivot, pos, size, [text(s, font, color, align)], active=active)


def outline(color="#000000b3", distance=(2, -2)):
    """A dark edge around a text or a shape, so it reads on snow and sky as on dark ground."""
    return comp("Outline", effectColor=color, effectDistance=list(distance))


def binding(target, component, op, arg=None):
    b = {"target": ref(target), "component": component, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def button(name, caption, target, component, op, anchor=(0.5, 0.5), pos=(0, 0), size=(320, 110),
           color="#2f80ed", font=44, pivot=None, children=(), active=None, sprite=None):
    # The caption comes last, so it draws over the button's own decorations (a gauge ring).
    kids = list(children)
    if caption:
        kids.append(ui("Caption", (0, 0), (0.5, 0.5), (0, 0), (0, 0), [text(caption, font)],
                       anchor_max=(1, 1)))
    return ui(name, anchor, pivot, pos, size,
              [image(color, **({"sprite": sprite} if sprite else {})),
               comp("Button", onClick=[binding(target, component, op)])],
              children=kids, active=active)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
