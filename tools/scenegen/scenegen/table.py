"""The level table of the game scene: one row per level root, in level-index order."""

LEVEL_TABLE = [
    # serial 0 is the base; the combat levels follow in map order, dearer as they go.
    {"levelName": "Base", "serialNumber": 0, "levelCost": 0, "isOpen": True, "levelImage": "#8C7F70"},
    {"levelName": "Farmhouse", "serialNumber": 1, "levelCost": 0, "isOpen": True, "levelImage": "#6B8E3D"},
    {"levelName": "Warehouse", "serialNumber": 2, "levelCost": 1500, "isOpen": False, "levelImage": "#5F7186"},
    {"levelName": "School", "serialNumber": 3, "levelCost": 4000, "isOpen": False, "levelImage": "#B5563E"},
    {"levelName": "Hospital", "serialNumber": 4, "levelCost": 9000, "isOpen": False, "levelImage": "#7FB8B0"},
    {"levelName": "Subway station", "serialNumber": 5, "levelCost": 16000, "isOpen": False, "levelImage": "#C9A227"},
    {"levelName": "Military base", "serialNumber": 6, "levelCost": 25000, "isOpen": False, "levelImage": "#4B5320"},
]
