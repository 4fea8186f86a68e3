"""Writes every grid in content/images/ from the drafts in this folder."""
import enemies
import explosions
import looper
import ships
import shots
import tiles

for module in (ships, shots, explosions, enemies, looper, tiles):
    module.make()
