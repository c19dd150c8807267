"""Writes the game's scenes (assets/scenes/*.json) from the building blocks in this package."""
