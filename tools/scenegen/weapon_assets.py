#!/usr/bin/env python3
"""Writes the first-person weapons: assets/prefabs/weapon_*.json (arm and gun from
boxes and cylinders, muzzle flash, light, smoke, sparks, tracers, casings, impact
effects by surface, sounds, the rocket, grenade and flashbang templates) and their animation
graphs assets/anim/weapon_*.json; also the explosive barrel and the gas tank.

    python3 tools/scenegen/weapon_assets.py

Standard library only; the output is the same on every run.
"""

from __future__ import annotations

import json
import pathlib

REPO = pathlib.Path(__file__).resolve().parents[2]
WEAPON_LAYER = 8  # drawn by the weapon camera only
# What the player's fire meets: every layer but 12 (the player's own clutter) and 16 (the
# window barriers), the same layers the bullets test.
SHOT_LAYERS = ~((1 << 12) | (1 << 16))

SKIN = [0.86, 0.67, 0.52, 1]
SLEEVE = [0.2, 0.24, 0.18, 1]
STEEL = [0.22, 0.22, 0.24, 1]
WOOD = [0.45, 0.28, 0.14, 1]
FLASH = [1, 0.85, 0.4, 1]


def obj(name, pos=(0, 0, 0), rot=None, scale=None, components=None, children=None, active=True, tag=None,
        layer=WEAPON_LAYER):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    o["layer"] = layer
    if not active:
        o["active"] = False
    t = {"position": list(pos)}
    if rot:
        t["rotation"] = list(rot)
    if scale:
        t["scale"] = list(scale)
    o["transform"] = t
    o["components"] = components or []
    if children:
        o["children"] = children
    return o


def mesh(mesh_name, color, emission=None):
    m = {"color": color}
    if emission:
        m["emission"] = emission
    return {"type": "MeshRenderer", "mesh": mesh_name, "material": m}


def part(name, mesh_name, pos, scale, color, rot=None):
    return obj(name, pos, rot, scale, [mesh(mesh_name, color)])


def particles(name, pos, color, *, burst=8, rate=0, speed=4, life=0.3, size=0.05, spread=25, gravity=0.0,
              additive=True, play=False, looping=False, collide=False, extra=None, layer=WEAPON_LAYER, rot=None):
    ps = {"type": "ParticleSystem", "playOnAwake": play, "looping": looping, "duration": 0.2, "emissionRate": rate,
          "burstCount": burst, "maxParticles": 200, "startLifetime": life, "startSpeed": speed, "startSize": size,
          "endSize": size * 0.5, "startColor": color, "endColor": [color[0], color[1], color[2], 0],
          "gravityModifier": gravity, "spreadAngle": spread, "additive": additive}
    if collide:
        ps["sendCollisionMessages"] = True
        ps["collidesWith"] = SHOT_LAYERS
    comps = [ps] + (extra or [])
    return obj(name, pos, rot, None, comps, layer=layer)


def audio(name):
    return obj(name, components=[{"type": "AudioSource", "playOnAwake": False}])


# Impact effects by surface: a burst of chips or blood, in the world (layer 0).
IMPACTS = {
    "metalImpactStaticTemplate": ("ImpactMetalStatic", [1, 0.8, 0.4, 1], True),
    "metalImpactTemplate": ("ImpactMetal", [1, 0.9, 0.5, 1], True),
    "woodImpactStaticTemplate": ("ImpactWoodStatic", [0.55, 0.35, 0.15, 1], False),
    "woodImpactTemplate": ("ImpactWood", [0.6, 0.4, 0.2, 1], False),
    "concreteImpactStaticTemplate": ("ImpactConcreteStatic", [0.6, 0.6, 0.6, 1], False),
    "concreteImpactTemplate": ("ImpactConcrete", [0.65, 0.65, 0.62, 1], False),
    "dirtImpactStaticTemplate": ("ImpactDirtStatic", [0.4, 0.3, 0.2, 1], False),
    "dirtImpactTemplate": ("ImpactDirt", [0.42, 0.32, 0.2, 1], False),
    "enemyImpactTemplate": ("ImpactBlood", [0.6, 0.02, 0.02, 1], False),
}


def impact_templates():
    objs, refs = [], {}
    for field, (name, color, glow) in IMPACTS.items():
        objs.append(obj(name, components=[
            {"type": "ParticleSystem", "playOnAwake": True, "looping": False, "duration": 0.2, "emissionRate": 0,
             "burstCount": 10, "maxParticles": 16, "startLifetime": 0.35, "startSpeed": 3, "startSize": 0.06,
             "endSize": 0.02, "startColor": color, "endColor": [color[0], color[1], color[2], 0],
             "gravityModifier": 0.6, "spreadAngle": 40, "additive": glow},
            {"type": "PooledEffect", "lifetime": 0.5}], active=False, layer=0))
        refs[field] = f"@./Templates/{name}"
    return objs, refs


def explosion(name, color):
    """A fireball that swells and glows, a flash of light and a cloud of smoke that rises
    and thins out after it."""
    smoke = obj("Smoke", components=[
        {"type": "ParticleSystem", "playOnAwake": True, "looping": False, "duration": 0.3, "emissionRate": 0,
         "burstCount": 30, "maxParticles": 40, "startLifetime": 1.8, "startSpeed": 1.6, "startSize": 1.2,
         "endSize": 3.6, "startColor": [0.25, 0.23, 0.22, 0.8], "endColor": [0.4, 0.4, 0.4, 0],
         "gravityModifier": -0.06, "spreadAngle": 180, "additive": False}], layer=0)
    return obj(name, components=[
        {"type": "ParticleSystem", "playOnAwake": True, "looping": False, "duration": 0.3, "emissionRate": 0,
         "burstCount": 70, "maxParticles": 90, "startLifetime": 0.7, "startSpeed": 4.5, "startSize": 1.4,
         "endSize": 3.2, "startColor": [color[0], color[1], color[2], 0.4], "endColor": [0.3, 0.15, 0.05, 0],
         "spreadAngle": 180,
         "additive": True},
        {"type": "Light", "color": [1, 0.6, 0.2, 1], "intensity": 4, "range": 12},
        {"type": "AudioSource", "clip": "explosion", "playOnAwake": True, "spatialBlend": 1},
        {"type": "DestroyTimer", "time": 2}], children=[smoke], active=False, layer=0)


def explosion_templates(prefix):
    return [explosion(f"{prefix}ExplosionMetal", [1, 0.7, 0.3, 1]),
            explosion(f"{prefix}ExplosionConcrete", [1, 0.6, 0.25, 1]),
            explosion(f"{prefix}ExplosionDirt", [0.9, 0.55, 0.25, 1]),
            explosion(f"{prefix}ExplosionWood", [1, 0.55, 0.2, 1]),
            explosion(f"{prefix}ExplosionEnemy", [1, 0.4, 0.2, 1])]


def explosion_refs(prefix, base):
    return {"explosionMetalTemplate": f"@{base}/{prefix}ExplosionMetal",
            "explosionConcreteTemplate": f"@{base}/{prefix}ExplosionConcrete",
            "explosionDirtTemplate": f"@{base}/{prefix}ExplosionDirt",
            "explosionWoodTemplate": f"@{base}/{prefix}ExplosionWood",
            "explosionEnemyTemplate": f"@{base}/{prefix}ExplosionEnemy"}


# References inside a prefab start at its root ("@./…"); the templates sit under Templates.
def rocket_template():
    return obj("Rocket", components=[
        mesh("cylinder", [0.3, 0.35, 0.25, 1]),
        {"type": "Rigidbody", "mass": 1, "useGravity": False},
        {"type": "CapsuleCollider", "radius": 0.06, "height": 0.5, "direction": 2},
        {"type": "ProjectileScript", **explosion_refs("Rocket", "./Templates/Rocket")},
    ], children=[particles("Trail", (0, 0, -0.3), [1, 0.7, 0.3, 1], burst=0, rate=60, speed=1, life=0.4, size=0.15,
                           play=True, looping=True, layer=0, rot=(0, 180, 0))] + explosion_templates("Rocket"),
        active=False, layer=0, scale=(1, 1, 1))


def grenade_template(name):
    return obj(name, components=[
        mesh("sphere", [0.25, 0.3, 0.2, 1]),
        {"type": "Rigidbody", "mass": 1},
        {"type": "SphereCollider", "radius": 0.5},
        {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1},
        {"type": "GrenadeScript", "grenadeTimer": 3, "audioSource": f"@./Templates/{name}:AudioSource",
         "impactConcreteSound": ["melee_hit"], "impactWoodSound": ["melee_hit"], "impactDirtSound": ["melee_hit"],
         **explosion_refs("Grenade", f"./Templates/{name}")},
    ], children=explosion_templates("Grenade"), active=False, layer=0, scale=(0.12, 0.12, 0.12))


def flash_burst(name):
    """The flashbang going off: a short white glare and a hard light, the same on every ground."""
    white = [1, 1, 0.95, 1]
    return obj(name, components=[
        {"type": "ParticleSystem", "playOnAwake": True, "looping": False, "duration": 0.1, "emissionRate": 0,
         "burstCount": 40, "maxParticles": 48, "startLifetime": 0.25, "startSpeed": 12, "startSize": 1.2,
         "endSize": 3.0, "startColor": white, "endColor": [1, 1, 1, 0], "spreadAngle": 180, "additive": True},
        {"type": "Light", "color": white, "intensity": 8, "range": 20},
        {"type": "AudioSource", "clip": "flashbang", "playOnAwake": True, "spatialBlend": 1},
        {"type": "DestroyTimer", "time": 1}], active=False, layer=0)


def flashbang_template(name):
    """A grenade that blinds rather than kills: a short fuse, a small blast (a shove and a
    little damage) and every player within the radius blinded by the flash."""
    base = f"./Templates/{name}"
    burst = f"@{base}/FlashBurst"
    return obj(name, components=[
        mesh("sphere", [0.55, 0.58, 0.6, 1]),
        {"type": "Rigidbody", "mass": 1},
        {"type": "SphereCollider", "radius": 0.5},
        {"type": "AudioSource", "playOnAwake": False, "spatialBlend": 1},
        {"type": "GrenadeScript", "grenadeTimer": 2, "isFlashbang": True, "radius": 15, "power": 60, "damage": 10,
         "audioSource": f"@{base}:AudioSource",
         "impactConcreteSound": ["melee_hit"], "impactWoodSound": ["melee_hit"], "impactDirtSound": ["melee_hit"],
         "explosionMetalTemplate": burst, "explosionConcreteTemplate": burst, "explosionDirtTemplate": burst,
         "explosionWoodTemplate": burst, "explosionEnemyTemplate": burst},
    ], children=[flash_burst("FlashBurst")], active=False, layer=0, scale=(0.12, 0.12, 0.12))


# ---------------------------------------------------------------------------------------
# Animation graphs.

def key(t, v):
    return {"t": t, "value": v}


def clip(name, length, pos_keys=None, rot_keys=None, events=None):
    tracks = []
    if pos_keys:
        tracks.append({"path": "Arm", "property": "position", "keys": pos_keys})
    if rot_keys:
        tracks.append({"path": "Arm", "property": "rotation", "keys": rot_keys})
    c = {"name": name, "length": length, "tracks": tracks}
    if events:
        c["events"] = events
    return c


def graph(kind, fire_length):
    rest = [0, 0, 0]
    clips = [
        clip("ArmIdle", 2, [key(0, rest), key(0.5, [0, -0.005, 0]), key(1, rest)], [key(0, rest)]),
        clip("ArmDraw", 0.4, [key(0, [0, -0.35, 0]), key(1, rest)], [key(0, [30, 0, 0]), key(1, rest)]),
        clip("ArmFire", fire_length, [key(0, [0, 0, -0.04]), key(1, rest)], [key(0, [-6, 0, 0]), key(1, rest)]),
        clip("ArmAimFire", fire_length, [key(0, [0, 0, -0.02]), key(1, rest)]),
        clip("ArmReload", 1.5 if kind != "rocket" else 1.2,
             [key(0, rest), key(0.3, [0, -0.15, 0]), key(0.8, [0, -0.15, 0]), key(1, rest)],
             [key(0, rest), key(0.3, [25, 0, -20]), key(0.8, [25, 0, -20]), key(1, rest)],
             events=[{"time": 0.9, "method": "ReloadFinish"}]),
        clip("ArmRun", 0.6, [key(0, [0, -0.05, 0]), key(0.5, [0.03, -0.07, 0]), key(1, [0, -0.05, 0])],
             [key(0, [10, -15, 0]), key(1, [10, -15, 0])]),
        clip("ArmJump", 0.6, [key(0, rest), key(0.4, [0, -0.08, 0]), key(1, rest)]),
        clip("ArmSpin", 0.2, [key(0, rest), key(0.5, [0, 0.004, 0]), key(1, rest)]),
        clip("ArmThrow", 0.7, [key(0, rest), key(0.3, [0, 0.1, -0.15]), key(0.6, [0, 0, 0.25]), key(1, [0, -0.3, 0])],
             [key(0, rest), key(0.3, [-40, 0, 0]), key(0.6, [30, 0, 0]), key(1, rest)]),
    ]
    for i, (r, p) in enumerate([([0, -60, 30], [0.15, 0.05, 0.1]), ([0, 60, -30], [-0.15, 0.05, 0.1]),
                                ([-60, 0, 0], [0, 0.15, 0.1])], start=1):
        clips.append(clip(f"ArmAttack{i}", 0.55, [key(0, rest), key(0.4, p), key(1, rest)],
                          [key(0, rest), key(0.4, r), key(1, rest)],
                          events=[{"time": 0.45, "method": "MeleeHit"}]))
    states = [
        {"name": "Draw", "clip": "ArmDraw"},
        {"name": "Idle", "clip": "ArmIdle", "loop": True},
        {"name": "Fire", "clip": "ArmFire"},
        {"name": "Aim Fire", "clip": "ArmAimFire"},
        {"name": "Reload", "clip": "ArmReload"},
        {"name": "Run", "clip": "ArmRun", "loop": True},
        {"name": "Jump", "clip": "ArmJump"},
        {"name": "Spin", "clip": "ArmSpin", "loop": True},
        {"name": "Throw", "clip": "ArmThrow"},
        {"name": "Attack 1", "clip": "ArmAttack1"},
        {"name": "Attack 2", "clip": "ArmAttack2"},
        {"name": "Attack 3", "clip": "ArmAttack3"},
    ]

    def after(src, dst="Idle", **extra):
        return {"from": src, "to": dst, "hasExitTime": True, "exitTime": 1, **extra}

    def on(src, dst, param, mode="If", **extra):
        return {"from": src, "to": dst, "conditions": [{"parameter": param, "mode": mode, **extra}]}

    transitions = [
        after("Draw"),
        on("Idle", "Aim Fire", "Shoot"),
        on("Spin", "Aim Fire", "Shoot"),
        {"from": "Fire", "to": "Spin", "hasExitTime": True, "exitTime": 1,
         "conditions": [{"parameter": "Spin Up", "mode": "If"}]},
        after("Fire"),
        {"from": "Aim Fire", "to": "Spin", "hasExitTime": True, "exitTime": 1,
         "conditions": [{"parameter": "Spin Up", "mode": "If"}]},
        after("Aim Fire"),
        after("Reload"),
        after("Jump"),
        after("Throw", "Draw"),
        on("Idle", "Spin", "Spin Up"),
        on("Spin", "Idle", "Spin Up", "IfNot"),
        on("Idle", "Throw", "Throw"),
        on("Idle", "Attack 1", "Attack 1"),
        on("Idle", "Attack 2", "Attack 2"),
        on("Idle", "Attack 3", "Attack 3"),
        after("Attack 1"), after("Attack 2"), after("Attack 3"),
        {"from": "Idle", "to": "Run", "duration": 0.15,
         "conditions": [{"parameter": "Run", "mode": "Greater", "threshold": 0.1}]},
        {"from": "Run", "to": "Idle", "duration": 0.15,
         "conditions": [{"parameter": "Run", "mode": "Less", "threshold": 0.1}]},
    ]
    return {
        "about": f"First-person arm of a {kind} weapon. The clips move the child Arm; events call "
                 "ReloadFinish (end of a reload) and MeleeHit (a swing connects) on ArmControllerScript.",
        "parameters": [
            {"name": "Shoot", "type": "trigger"}, {"name": "Throw", "type": "trigger"},
            {"name": "Attack 1", "type": "trigger"}, {"name": "Attack 2", "type": "trigger"},
            {"name": "Attack 3", "type": "trigger"},
            {"name": "isAiming", "type": "bool"}, {"name": "Spin Up", "type": "bool"},
            {"name": "Run", "type": "float", "default": 0},
        ],
        "clips": clips,
        "layers": [{"name": "Base", "defaultState": "Draw", "states": states, "transitions": transitions}],
    }


# ---------------------------------------------------------------------------------------
# The weapons: (prefab, graph, item id, name, slot, settings).

WEAPONS = [
    dict(prefab="weapon_machete", kind="melee", id=1, name="Machete", slot=2, damage=50, mag=1, unit=1, start=1,
         sounds=["melee_swing"], fire=0.2, gun="machete"),
    dict(prefab="weapon_pistol", kind="pistol", id=2, name="Pistol", slot=1, damage=35, mag=12, unit=10, start=4,
         rate=300, sounds=["shot_pistol"], fire=0.12, gun="pistol"),
    dict(prefab="weapon_rifle", kind="rifle", id=4, name="Assault Rifle", slot=3, damage=30, mag=30, unit=8,
         start=3, rate=600, auto=True, sounds=["shot_rifle"], fire=0.05, gun="rifle"),
    dict(prefab="weapon_shotgun", kind="shotgun", id=5, name="Shotgun", slot=4, damage=12, mag=8, unit=6, start=3,
         rate=70, shotgun=True, sounds=["shot_shotgun"], fire=0.5, gun="shotgun"),
    dict(prefab="weapon_minigun", kind="minigun", id=7, name="Minigun", slot=5, damage=25, mag=200, unit=3,
         start=1, rate=15, minigun=True, sounds=["shot_minigun"], fire=0.02, gun="minigun"),
    dict(prefab="weapon_flamethrower", kind="flamethrower", id=8, name="Flamethrower", slot=5, damage=0, mag=300,
         unit=4, start=1, flame=True, sounds=["flame_loop"], fire=0.1, gun="flamethrower"),
    dict(prefab="weapon_rocketlauncher", kind="rocket", id=9, name="Rocket Launcher", slot=7, damage=100, mag=1,
         unit=6, start=3, rocket=True, reloadTime=1.2, sounds=["rocket_launch"], fire=0.3, gun="rocket"),
    dict(prefab="weapon_grenadelauncher", kind="launcher", id=10, name="Grenade Launcher", slot=7, damage=100,
         mag=6, unit=4, start=2, launcher=True, sounds=["shot_shotgun"], fire=0.35, gun="launcher"),
    dict(prefab="weapon_handgrenade", kind="grenade", id=11, name="Hand Grenade", slot=6, damage=100, mag=1,
         unit=10, start=3, grenade=True, sounds=["melee_swing"], fire=0.2, gun="grenade"),
]


def gun_parts(gun):
    """The weapon in the right hand, built from boxes and cylinders (local to Arm)."""
    if gun == "machete":
        return [part("Handle", "box", (0, 0.02, 0.12), (0.03, 0.035, 0.12), WOOD),
                part("Blade", "box", (0, 0.03, 0.42), (0.01, 0.07, 0.5), [0.7, 0.72, 0.75, 1])]
    if gun == "pistol":
        return [part("Slide", "box", (0, 0.06, 0.12), (0.035, 0.04, 0.2), STEEL),
                part("Grip", "box", (0, 0, 0.05), (0.03, 0.1, 0.04), [0.1, 0.1, 0.1, 1], rot=(-15, 0, 0))]
    if gun == "rifle":
        return [part("Body", "box", (0, 0.05, 0.2), (0.05, 0.08, 0.45), STEEL),
                part("Barrel", "cylinder", (0, 0.07, 0.55), (0.02, 0.15, 0.02), STEEL, rot=(90, 0, 0)),
                part("Mag", "box", (0, -0.04, 0.22), (0.035, 0.12, 0.06), [0.15, 0.15, 0.15, 1]),
                part("Stock", "box", (0, 0.03, -0.08), (0.04, 0.08, 0.18), WOOD)]
    if gun == "shotgun":
        return [part("Body", "box", (0, 0.05, 0.15), (0.05, 0.07, 0.35), WOOD),
                part("Barrel", "cylinder", (0, 0.08, 0.5), (0.03, 0.22, 0.03), STEEL, rot=(90, 0, 0)),
                part("Pump", "cylinder", (0, 0.04, 0.42), (0.035, 0.08, 0.035), WOOD, rot=(90, 0, 0))]
    if gun == "minigun":
        barrels = [part(f"Barrel{i}", "cylinder", (x, y, 0.45), (0.02, 0.25, 0.02), STEEL, rot=(90, 0, 0))
                   for i, (x, y) in enumerate([(0.03, 0.08), (-0.03, 0.08), (0.03, 0.02), (-0.03, 0.02)])]
        return [part("Body", "box", (0, 0.05, 0.1), (0.12, 0.12, 0.25), [0.3, 0.3, 0.28, 1])] + barrels
    if gun == "flamethrower":
        return [part("Tank", "cylinder", (0.06, 0, 0.1), (0.06, 0.12, 0.06), [0.6, 0.1, 0.05, 1], rot=(90, 0, 0)),
                part("Nozzle", "cylinder", (0, 0.05, 0.4), (0.025, 0.2, 0.025), STEEL, rot=(90, 0, 0))]
    if gun == "rocket":
        return [part("Tube", "cylinder", (0, 0.08, 0.2), (0.07, 0.4, 0.07), [0.25, 0.3, 0.2, 1], rot=(90, 0, 0)),
                part("Grip", "box", (0, -0.02, 0.1), (0.03, 0.1, 0.04), [0.1, 0.1, 0.1, 1])]
    if gun == "launcher":
        return [part("Drum", "cylinder", (0, 0.05, 0.15), (0.08, 0.06, 0.08), STEEL, rot=(90, 0, 0)),
                part("Barrel", "cylinder", (0, 0.06, 0.4), (0.04, 0.18, 0.04), STEEL, rot=(90, 0, 0)),
                part("Stock", "box", (0, 0.03, -0.05), (0.04, 0.07, 0.15), WOOD)]
    return []  # the hand grenade: its model is the shown projectile


def weapon_prefab(w):
    kind = w["kind"]
    melee = kind == "melee"
    muzzle_z = {"pistol": 0.24, "rifle": 0.72, "shotgun": 0.74, "minigun": 0.72, "flamethrower": 0.62,
                "rocket": 0.62, "launcher": 0.6}.get(kind, 0.5)
    arm_children = [part("Forearm", "box", (0, -0.05, -0.2), (0.08, 0.08, 0.35), SLEEVE),
                    part("Hand", "box", (0, 0, 0.02), (0.07, 0.06, 0.09), SKIN)]
    arm_children += gun_parts(w["gun"])
    shown = []
    if kind == "rocket":
        arm_children.append(part("RocketModel", "cylinder", (0, 0.08, muzzle_z - 0.04), (0.05, 0.06, 0.05),
                                 [0.3, 0.35, 0.25, 1], rot=(90, 0, 0)))
        shown = ["@./Arm/RocketModel"]
    if kind == "grenade":
        arm_children.append(part("GrenadeModel", "sphere", (0, 0.05, 0.05), (0.08, 0.08, 0.08), [0.25, 0.3, 0.2, 1]))
        shown = ["@./Arm/GrenadeModel"]
    effects = [
        obj("MuzzleFront", (0, 0.06, muzzle_z + 0.05), None, (0.12, 0.12, 0.12), [mesh("quad", FLASH, FLASH)],
            active=False),
        obj("MuzzleTop", (0, 0.1, muzzle_z), (0, 0, 90), (0.06, 0.16, 0.06), [mesh("quad", FLASH, FLASH)],
            active=False),
        obj("MuzzleSide", (0, 0.06, muzzle_z), (0, 90, 0), (0.16, 0.08, 0.08), [mesh("quad", FLASH, FLASH)],
            active=False),
        obj("FlashLight", (0, 0.06, muzzle_z + 0.1), components=[
            {"type": "Light", "color": [1, 0.75, 0.4, 1], "intensity": 2.5, "range": 8, "enabled": False}]),
        particles("Smoke", (0, 0.06, muzzle_z), [0.7, 0.7, 0.7, 0.5], burst=6, speed=0.8, life=0.8, size=0.08,
                  additive=False),
        particles("Sparks", (0, 0.06, muzzle_z), [1, 0.8, 0.3, 1], burst=8, speed=5, life=0.15, size=0.015),
        particles("Tracers", (0, 0.06, muzzle_z), [1, 0.9, 0.6, 1], burst=1, speed=120, life=0.1, size=0.03,
                  spread=1),
    ]
    if kind == "flamethrower":
        effects[4] = particles("Smoke", (0, 0.05, muzzle_z), [1, 0.5, 0.1, 1], burst=0, rate=120, speed=14, life=0.6,
                               size=0.35, spread=8, looping=True, collide=True, layer=0,
                               extra=[{"type": "FlamethrowerScript", "damage": 4}])
    templates, impact_refs = impact_templates()
    templates.append(obj("Casing", components=[
        mesh("cylinder", [0.8, 0.65, 0.2, 1]), {"type": "Rigidbody", "mass": 0.02},
        {"type": "BoxCollider", "size": [0.8, 2, 0.8]}, {"type": "DestroyTimer", "time": 3}],
        active=False, layer=12, scale=(0.012, 0.012, 0.012)))
    magazine_fed = kind in ("pistol", "rifle")
    if magazine_fed:
        # The empty magazine a reload drops: it clatters where it lands and goes after 30 s.
        templates.append(obj("Magazine", components=[
            mesh("box", [0.12, 0.12, 0.13, 1]), {"type": "Rigidbody", "mass": 0.2},
            {"type": "BoxCollider"},
            {"type": "AudioSource", "clip": "magazine_drop", "playOnAwake": False, "spatialBlend": 1, "volume": 0.7},
            {"type": "MagScript", "despawnTimer": 30, "audioSource": "@./Templates/Magazine:AudioSource"}],
            active=False, layer=12, scale=(0.03, 0.11, 0.05)))
    projectile = None
    if kind == "rocket":
        templates.append(rocket_template())
        projectile = "@./Templates/Rocket"
    if kind in ("launcher", "grenade"):
        templates.append(grenade_template("Grenade"))
        projectile = "@./Templates/Grenade"
    if kind == "grenade":
        # Not thrown by this weapon: kept here for a flashbang item to throw.
        templates.append(flashbang_template("Flashbang"))
    shoot = {"automaticFire": bool(w.get("auto")), "fireRate": w.get("rate", 600),
             "useShotgunSpread": bool(w.get("shotgun")), "projectileWeapon": bool(w.get("rocket")),
             "grenadeLauncher": bool(w.get("launcher")), "grenade": bool(w.get("grenade")),
             "flamethrower": bool(w.get("flame")), "minigun": bool(w.get("minigun")),
             "reloadTime": w.get("reloadTime", 0), "pellets": 12 if w.get("shotgun") else 30}
    if projectile:
        shoot["projectile"] = projectile
    if shown:
        shoot["currentProjectile"] = shown[0]
    gun_fx = kind not in ("melee", "grenade")
    components = {
        "useMuzzleflash": kind in ("pistol", "rifle", "shotgun", "minigun"),
        "sideMuzzle": "@./MuzzleSide", "topMuzzle": "@./MuzzleTop", "frontMuzzle": "@./MuzzleFront",
        "muzzleflashSideSprites": [{"color": FLASH, "emission": FLASH}, {"color": [1, 0.7, 0.3, 1],
                                                                          "emission": [1, 0.7, 0.3, 1]}],
        "useLightFlash": gun_fx and kind != "flamethrower", "lightFlash": "@./FlashLight:Light",
        "playSmoke": gun_fx, "smokeParticles": "@./Smoke:ParticleSystem",
        "playSparks": kind in ("pistol", "rifle", "shotgun", "minigun"), "sparkParticles": "@./Sparks:ParticleSystem",
        "playTracers": kind in ("rifle", "minigun"), "bulletTracerParticles": "@./Tracers:ParticleSystem",
    }
    if melee:
        effects.append(obj("Trail", (0, 0.03, 0.5), None, (0.02, 0.12, 0.6),
                           [mesh("box", [1, 1, 1, 0.3], [0.4, 0.4, 0.4, 1])], active=False))
        components["weaponTrail"] = "@./Trail"
    arm_controller = {
        "type": "ArmControllerScript", "anim": "@.:Animator", "damage": w["damage"], "maxAmmoInMag": w["mag"],
        "MeleeSettings": {"isMeleeWeapon": melee, "hitDistance": 1.2, "hitRadius": 0.6},
        "ShootSettings": shoot,
        "ReloadSettings": {"casingOnReload": False, "casingDelay": 0.05},
        "Components": components,
        "Templates": {"casingTemplate": "@./Templates/Casing", **impact_refs},
        "Spawnpoints": {"casingSpawnPoints": ["@./CasingPoint"], "bulletSpawnPoint": "@./Muzzle"},
        "AudioClips": {"mainAudioSource": "@./MainAudio:AudioSource", "reloadAudioSource": "@./ReloadAudio:AudioSource",
                       "loopShootAudioSource": "@./LoopAudio:AudioSource",
                       "minigunSpinAudioSource": "@./SpinAudio:AudioSource", "shootSound": w["sounds"],
                       "reloadSound": "reload", "noBulletSound": "empty_click", "minigunSpinSound": "shot_minigun"},
        "currentMeshes": [],
        "defaultMaterial": {"color": STEEL},
    }
    if melee or kind == "grenade":
        arm_controller["Templates"]["casingTemplate"] = None
    if magazine_fed:
        arm_controller["Templates"]["magazineTemplate"] = "@./Templates/Magazine"
        arm_controller["Spawnpoints"]["magazineSpawnPoint"] = "@./MagazinePoint"
    item = {"type": "ItemData", "imageSprite": f"icon_{w['prefab'][7:]}", "defaultSprite": f"icon_{w['prefab'][7:]}",
            "maxUnit": w["unit"], "maxUnitStart": w["start"], "itemID": w["id"], "availableShortcut": w["slot"],
            "itemName": w["name"], "usableItem": False}
    return {
        "about": f"The {w['name']} in the player's hands (item {w['id']}, slot {w['slot']}): arm and weapon "
                 "from primitives, its effects, sounds and templates. Put it under the weapon camera.",
        "name": w["name"].replace(" ", ""),
        "layer": WEAPON_LAYER,
        "transform": {"position": [0.25, -0.28, 0.45]},
        "components": [
            item,
            {"type": "Animator", "controller": f"weapon_{kind}"},
            arm_controller,
            {"type": "AimScript", "isMelee": melee, "defaultPosition": [0.25, -0.28, 0.45],
             "zoomPosition": [0, -0.2, 0.35]},
        ],
        "children": [obj("Arm", children=arm_children), obj("Muzzle", (0, 0.06, muzzle_z)),
                     obj("CasingPoint", (0.05, 0.08, 0.1), (0, 90, 0)),
                     *([obj("MagazinePoint", (0, -0.08, 0.06))] if magazine_fed else []),
                     audio("MainAudio"), audio("ReloadAudio"), audio("LoopAudio"), audio("SpinAudio"),
                     *effects,
                     obj("Templates", children=templates, layer=0)],
    }


def medic_bag_prefab():
    return {
        "about": "The medic bag (item 31, a counted item): healed by MedicBagLoot from the weapon bar's medic button.",
        "name": "MedicBag",
        "components": [
            {"type": "ItemData", "imageSprite": "icon_medicbag", "defaultSprite": "icon_medicbag", "maxUnit": 5,
             "maxUnitStart": 1, "itemID": 31, "availableShortcut": 8, "itemName": "Medic Bag", "usableItem": True},
            {"type": "MedicBagLoot", "healthPoint": 50},
        ],
    }


def barrel_prefab():
    return {
        "about": "An explosive barrel: shot or caught in a blast, it goes off 0.05-0.25 s later with the "
                 "shared blast. Its wreck and fireball come from the pools BarrelWreck and BarrelExplosion.",
        "name": "ExplosiveBarrel", "tag": "ExplosiveBarrel",
        "components": [
            mesh("cylinder", [0.7, 0.1, 0.05, 1]),
            {"type": "BoxCollider", "size": [1.2, 2, 1.2]},
            {"type": "Rigidbody", "mass": 40},
            {"type": "ExplosiveBarrelScript", "explosionPool": "BarrelExplosion", "destroyedBarrelPool": "BarrelWreck"},
        ],
        "transform": {"position": [0, 0.6, 0], "scale": [0.6, 0.6, 0.6]},
    }


def gas_tank_prefab():
    return {
        "about": "A gas tank: hit, it spews flame, spins and flies on its own thrust, then explodes after its fuse.",
        "name": "GasTank", "tag": "GasTank",
        "transform": {"position": [0, 0.5, 0], "scale": [0.35, 0.5, 0.35]},
        "components": [
            mesh("cylinder", [0.75, 0.75, 0.2, 1]),
            {"type": "BoxCollider", "size": [0.8, 2, 0.8]},
            {"type": "Rigidbody", "mass": 8},
            {"type": "GasTankScript", "explosionPool": "BarrelExplosion", "destroyedGasTankPool": "BarrelWreck",
             "explosionTimer": 2.5, "rotationSpeed": 40, "maxRotationSpeed": 8, "moveSpeed": 3000,
             "lightObject": "@./Glow:Light", "flameParticles": "@./Flame:ParticleSystem",
             "smokeParticles": "@./TankSmoke:ParticleSystem", "flameSound": "@.:AudioSource",
             "impactSound": "@./Impact:AudioSource"},
            {"type": "AudioSource", "clip": "flame_loop", "loop": True, "playOnAwake": False, "spatialBlend": 1},
        ],
        "children": [
            obj("Glow", (0, 1.1, 0), components=[{"type": "Light", "color": [1, 0.6, 0.2, 1], "intensity": 0,
                                                    "range": 6}], layer=0),
            particles("Flame", (0, 1.05, 0), [1, 0.55, 0.1, 1], burst=0, rate=80, speed=6, life=0.4, size=0.3,
                      looping=True, layer=0, rot=(-90, 0, 0)),
            particles("TankSmoke", (0, 1.05, 0), [0.3, 0.3, 0.3, 0.6], burst=0, rate=30, speed=2, life=1.2, size=0.5,
                      additive=False, looping=True, layer=0, rot=(-90, 0, 0)),
            obj("Impact", components=[{"type": "AudioSource", "clip": "melee_hit", "playOnAwake": False}], layer=0),
        ],
    }


def barrel_effects_prefab():
    """The pools that barrels and tanks draw their fireballs and wrecks from."""
    wreck = {"name": "BarrelWreckTemplate", "active": False,
             "transform": {"position": [0, 0.3, 0], "scale": [0.65, 0.25, 0.65]},
             "components": [mesh("cylinder", [0.15, 0.08, 0.05, 1]), {"type": "PooledEffect", "lifetime": 12}]}
    fireball = explosion("BarrelExplosionTemplate", [1, 0.6, 0.2, 1])
    fireball["components"][-1] = {"type": "PooledEffect", "lifetime": 2}
    return {
        "about": "Pools of barrel fireballs and wrecks (BarrelExplosion, BarrelWreck), one per scene.",
        "name": "ExplosivePools",
        "components": [{"type": "ObjectPool", "pools": [
            {"name": "BarrelExplosion", "prefab": "@./BarrelExplosionTemplate", "size": 20},
            {"name": "BarrelWreck", "prefab": "@./BarrelWreckTemplate", "size": 20}]}],
        "children": [fireball, wreck],
    }


# Weapon-bar icons: a silhouette of each item from a few rectangles (x0, y0, x1, y1 in 0 … 64).
ICONS = {
    "machete": [(8, 34, 22, 42), (22, 32, 58, 40)],
    "pistol": [(14, 20, 50, 30), (16, 30, 26, 48)],
    "rifle": [(4, 24, 60, 32), (20, 32, 28, 46), (4, 28, 14, 40)],
    "shotgun": [(4, 26, 60, 32), (4, 30, 18, 40), (34, 32, 44, 36)],
    "minigun": [(8, 20, 40, 44), (40, 22, 60, 26), (40, 30, 60, 34), (40, 38, 60, 42)],
    "flamethrower": [(6, 18, 22, 46), (22, 28, 58, 34)],
    "rocketlauncher": [(4, 24, 60, 36), (24, 36, 30, 46)],
    "grenadelauncher": [(6, 26, 56, 34), (20, 22, 36, 40), (20, 40, 26, 48)],
    "handgrenade": [(22, 20, 42, 48), (28, 14, 36, 20)],
}


def png(path: pathlib.Path, rects, fg=(235, 235, 225), bg=(40, 44, 40)) -> None:
    import struct
    import zlib
    size = 64
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            inside = any(x0 <= x < x1 and y0 <= y < y1 for x0, y0, x1, y1 in rects)
            row += bytes(fg if inside else bg) + bytes([255 if inside else 0])
        rows.append(bytes(row))
    raw = b"".join(rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    path.write_bytes(data)
    print(f"wrote {path.relative_to(REPO)}")


def write(path: pathlib.Path, data) -> None:
    path.write_text(json.dumps(data, indent=2) + "\n", encoding="utf-8", newline="\n")
    print(f"wrote {path.relative_to(REPO)}")


def main() -> None:
    prefabs = REPO / "assets" / "prefabs"
    anims = REPO / "assets" / "anim"
    kinds = {}
    for w in WEAPONS:
        write(prefabs / f"{w['prefab']}.json", weapon_prefab(w))
        kinds.setdefault(w["kind"], w["fire"])
    for kind, fire in kinds.items():
        write(anims / f"weapon_{kind}.json", graph(kind, fire))
    write(prefabs / "medic_bag.json", medic_bag_prefab())
    write(prefabs / "explosive_barrel.json", barrel_prefab())
    write(prefabs / "gas_tank.json", gas_tank_prefab())
    write(prefabs / "explosive_pools.json", barrel_effects_prefab())
    ui = REPO / "assets" / "ui"
    ui.mkdir(exist_ok=True)
    for name, rects in ICONS.items():
        png(ui / f"icon_{name}.png", rects)   # the medic bag's icon comes from hud_sprites.py


if __name__ == "__main__":
    main()
