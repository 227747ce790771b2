#!/usr/bin/python3
"""Drives Veltrix over the session bus: opens a model, lists its entities and attributes, renames
one entity, saves the model to a new file and ends the program.

    rename_entity.py MODEL OLD_NAME NEW_NAME SAVED_MODEL

Register the program once with `veltrix -REGSERVER`; the bus then starts it (hidden, with a tray
icon) when this script calls it.
"""
import os
import sys

import dbus


def main(model, old_name, new_name, saved):
    bus = dbus.SessionBus()
    command = dbus.Interface(bus.get_object("trivane.Command", "/trivane/Command"), "trivane.Command")
    owner = command.bus_name  # the program that answered; its objects live there

    def obj(path):
        return dbus.Interface(bus.get_object(owner, path), "trivane.Object")

    def call(target, member, *args):
        return target.Invoke(member, dbus.Array(args, signature="v"))

    print("Veltrix %d.%d" % (command.VerMajor(), command.VerMinor()))
    path = command.LoadModelFromFile(os.path.abspath(model))
    if path == "/":
        sys.exit("cannot open " + model)
    project = obj(path)

    entities = {}
    for i in range(call(project, "EntCount")):
        entity = obj(call(project, "Ent", i))
        entities[int(entity.Get("OID"))] = entity
    attributes = [obj(call(project, "Atrib", i)) for i in range(call(project, "AtribCount"))]
    for oid, entity in entities.items():
        print(entity.Get("Name"))
        for attribute in attributes:
            if call(attribute, "oidEnt") == oid:
                print("    " + attribute.Get("Name"))

    matches = [e for e in entities.values() if e.Get("Name") == old_name]
    if not matches:
        command.Exit()
        sys.exit("no entity named " + old_name)
    matches[0].Set("Name", new_name)
    call(project, "SaveToFile", os.path.abspath(saved))
    print("saved as", saved)
    command.Exit()


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
