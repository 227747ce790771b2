"""The desktop program as an automation server, driven from outside over the session bus.

Run inside dbus-run-session: automation_client_test.py VELTRIX VELTRIX_CLI MODEL WORKDIR
"""
import os
import re
import shutil
import subprocess
import sys
import time

import dbus

VELTRIX, CLI, MODEL, WORK = sys.argv[1:5]
SERVICE = "trivane.Command"
ACTIVATION = os.path.join(os.environ["XDG_DATA_HOME"], "dbus-1", "services", "trivane.Command.service")
failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL:", what, flush=True)


def error_of(call):
    try:
        call()
    except dbus.exceptions.DBusException as error:
        return error.get_dbus_name()
    return None


def message_of(call):
    try:
        call()
    except dbus.exceptions.DBusException as error:
        return error.get_dbus_name(), error.get_dbus_message()
    return None, None


def dump(model):
    # The model's texts are in the Windows-1250 code page.
    return subprocess.run([CLI, "dump", model], check=True, capture_output=True).stdout.decode("cp1250")


def dumped(model, key):
    return re.findall(r"^%s\s*= (.*)$" % key, dump(model), re.M)


def alive(pid):
    try:
        with open("/proc/%d/stat" % pid) as stat:
            return stat.read().split(") ")[1][0] != "Z"
    except FileNotFoundError:
        return False


def wait_until(condition, seconds=15.0):
    end = time.time() + seconds
    while time.time() < end:
        if condition():
            return True
        time.sleep(0.1)
    return condition()


bus = dbus.SessionBus()
daemon = dbus.Interface(bus.get_object("org.freedesktop.DBus", "/org/freedesktop/DBus"), "org.freedesktop.DBus")


class Client:
    """The entry object and the objects it hands out, reached at the current owner of the name."""

    def __init__(self):
        entry = bus.get_object(SERVICE, "/trivane/Command")
        self.owner = entry.bus_name
        self.pid = int(daemon.GetConnectionUnixProcessID(self.owner))
        self.command = dbus.Interface(entry, "trivane.Command")
        self.entry = entry

    def obj(self, path):
        return Object(bus.get_object(self.owner, path, introspect=False))


class Object:
    def __init__(self, proxy):
        self.proxy = proxy
        self.path = proxy.object_path

    def __call__(self, member, *args):
        return self.proxy.Invoke(member, dbus.Array(args, signature="v"), signature="vav",
                                 dbus_interface="trivane.Object")

    def get(self, name):
        return self.proxy.Get(name, dbus_interface="trivane.Object")

    def set(self, name, value):
        self.proxy.Set(name, value, signature="sv", dbus_interface="trivane.Object")

    def release(self):
        self.proxy.Release(dbus_interface="trivane.Object")


def registration():
    # The first match in the order automation, register, unregister decides, wherever it stands.
    cases = [(["-regserver"], True), (["/UnRegServer"], False), (["-UNREGSERVER", "/RegServer"], True),
             (["-unregserver"], False), (["-REGSERVER"], True)]
    for switches, registered in cases:
        run = subprocess.run([VELTRIX] + switches, timeout=60, capture_output=True)
        check(run.returncode == 0, "%s ends at once with success" % switches)
        check(os.path.exists(ACTIVATION) == registered, "%s leaves the activation file %s"
              % (switches, "in place" if registered else "removed"))
    text = open(ACTIVATION).read()
    check("Exec=%s -AUTOMATION" % os.path.realpath(VELTRIX) in text, "activation names the program: " + text)
    check("Name=trivane.Command" in text and "Veltrix OLE Server" in text, "activation names the service")


def entry_object(client):
    command = client.command
    check(command.VerMajor() == 1 and command.VerMinor() == 11, "version 1.11")
    check(command.Invoke(6, dbus.Array([], signature="v")) == 1, "VerMajor by dispatch id")
    check(command.Invoke("verminor", dbus.Array([], signature="v")) == 11, "VerMinor by name in any case")
    props = dbus.Interface(client.entry, "org.freedesktop.DBus.Properties")
    check(props.Get("trivane.Command", "Description") == "Veltrix OLE Server", "description")
    check(re.fullmatch(r"\{[0-9A-F-]{36}\}", props.Get("trivane.Command", "ClassId")), "class id")
    for missing in [os.path.join(WORK, "missing.vtx"), WORK]:
        check(command.LoadModelFromFile(missing) == "/", "opening %s gives nothing" % missing)
    count = command.DatabaseCount()
    check(count > 0, "type sets are loaded")
    bad = [(lambda: command.Database(count), "trivane.Error.IndexOutOfRange"),
           (lambda: command.Database(-1), "trivane.Error.IndexOutOfRange"),
           (lambda: command.Invoke(11, dbus.Array([count], signature="v")), "trivane.Error.IndexOutOfRange"),
           (lambda: command.NewModel(70000), "trivane.Error.WrongArgument"),
           (lambda: command.NewModel(65000), "trivane.Error.WrongArgument"),
           (lambda: command.Invoke(99, dbus.Array([], signature="v")), "trivane.Error.UnknownMember"),
           (lambda: command.Invoke("Quit", dbus.Array([], signature="v")), "trivane.Error.UnknownMember")]
    for number, (call, expected) in enumerate(bad):
        got = error_of(call)
        check(got == expected, "bad call %d fails with %s, not %s" % (number, expected, got))
    # A new model with each shipped type set uses that set's types.
    for index in range(count):
        typeset = client.obj(command.Database(index))
        model = client.obj(command.NewModel(typeset.get("OID")))
        check(model.path != "/", "new model with type set %s" % typeset.get("Name"))
        check(model("TypeCount") == typeset("TypeCount") and model("EntCount") == 0,
              "new model of %s has its types and no entities" % typeset.get("Name"))
        model("ModelClose")


def walk_and_change(client, copy):
    command = client.command
    model = client.obj(command.LoadModelFromFile(copy))
    entities = [client.obj(model("Ent", i)) for i in range(model("EntCount"))]
    check(sorted(e.get("Name") for e in entities) == sorted(dumped(copy, "EntName")), "entities as in the file")
    attributes = [client.obj(model("Atrib", i)) for i in range(model("AtribCount"))]
    check(sorted(a.get("Name") for a in attributes) == sorted(dumped(copy, "AtrName")), "attributes as in file")
    oids = {e.get("OID") for e in entities}
    check(all(a("oidEnt") in oids for a in attributes), "every attribute names one of the entities")
    check(model("Ent", 0) == entities[0].path == model("FindEntOID", entities[0].get("OID")),
          "the same object keeps its path")
    check(model("ValidObject", dbus.ObjectPath(attributes[0].path)) is not None, "objects travel as arguments")

    bad = [(("Ent", len(entities)), "trivane.Error.IndexOutOfRange"),
           (("FindEntOID", 999999), "trivane.Error.NoSuchObject"),
           (("Ent", "first"), "trivane.Error.WrongArgument"),
           (("Ent",), "trivane.Error.WrongArgument"),
           (("ValidObject", dbus.ObjectPath("/trivane/objects/999999")), "trivane.Error.NoSuchObject"),
           (("NoSuchMember",), "trivane.Error.UnknownMember")]
    for args, expected in bad:
        got = error_of(lambda: model(*args))
        check(got == expected, "%s fails with %s, not %s" % (args, expected, got))
    got = error_of(lambda: entities[0].set("OIDClass", 5))
    check(got == "trivane.Error.Failed", "a read-only property cannot be set, got %s" % got)

    renamed = "Zákazník \"special\" " + entities[0].get("Name")
    entities[0].set("Name", renamed)
    check(entities[0].get("Name") == renamed, "accented name round trip")
    added = client.obj(model("AddAtr", entities[0].get("OID"), "added note"))
    check(added("oidEnt") == entities[0].get("OID"), "a new attribute on the entity")
    saved = os.path.join(WORK, "saved by client.vtx")
    model("SaveToFile", saved)
    check(renamed in dumped(saved, "EntName"), "the saved file holds the new name")
    check("added note" in dumped(saved, "AtrName"), "the saved file holds the new attribute")
    model("Save")
    check(model("Changed") is not None and not model("Changed"), "saved model is unchanged")

    # Objects of a closed model name nothing any more.
    other = client.obj(command.LoadModelFromFile(copy))
    entity = client.obj(other("Ent", 0))
    other("ModelClose")
    got = error_of(lambda: entity.get("Name"))
    check(got == "trivane.Error.NoSuchObject", "an object of a closed model, got %s" % got)
    return [model, added, other] + entities + attributes


def file_names_and_damage(client):
    """File names are the file system's own, whatever their letters; a damaged file is an error."""
    command = client.command
    folder = os.path.join(WORK, "模型 ř")
    os.makedirs(folder, exist_ok=True)
    source = os.path.join(folder, "obchod ř 模型.vtx")
    shutil.copy(MODEL, source)
    model = client.obj(command.LoadModelFromFile(source))
    check(model.path != "/", "a model opens from a path outside the model's code page")
    if model.path != "/":
        check(model("ModelFileName") == source, "the model names its file as given: %s" % model("ModelFileName"))
        target = os.path.join(folder, "uložený 模型.vtx")
        model("SaveToFile", target)
        check(os.path.isfile(target.encode("utf-8")), "saved under the very name given")
        check(sorted(dumped(target, "EntName")) == sorted(dumped(MODEL, "EntName")), "the saved copy is the model")
        model("ModelClose")

    damaged = os.path.join(WORK, "damaged.vtx")
    with open(damaged, "wb") as out:
        out.write(b"no model at all\x00\xff" * 20)
    started = time.time()
    name, text = message_of(lambda: command.LoadModelFromFile(damaged, timeout=20))
    check(name == "trivane.Error.Failed", "a damaged model file fails the call, got %s" % name)
    check(text is not None and "damaged.vtx" in text, "the error names the file: %s" % text)
    check(time.time() - started < 10, "the answer comes at once, no window waits for a click")
    check(command.VerMajor() == 1, "the program still serves its client")


def one_process_per_client(first):
    """A process serves the client that reached it first; the next client gets a process of its own."""
    check(wait_until(lambda: not daemon.NameHasOwner(SERVICE)), "the name is given up once a client attached")
    second = Client()
    try:
        check(second.pid > 0 and second.pid != first.pid, "a second client starts a second process")
        check(second.command.VerMajor() == 1 and first.command.VerMinor() == 11, "each serves its client")
        second.command.Exit()
        check(wait_until(lambda: not alive(second.pid)), "Exit ends the second process")
        check(alive(first.pid) and first.command.VerMajor() == 1, "the first process goes on serving")
    finally:
        if alive(second.pid):
            os.kill(second.pid, 9)


def exit_refused_while_unsaved(client, model):
    """A hidden program cannot ask about unsaved changes, so Exit refuses and says why."""
    client.obj(model("AddEnt"))
    check(model("Changed"), "an added entity leaves the model unsaved")
    name, text = message_of(lambda: client.command.Exit())
    check(name == "trivane.Error.Failed" and "unsaved" in text, "Exit with an unsaved model fails: %s" % text)
    time.sleep(0.5)
    check(alive(client.pid), "the program keeps running with its unsaved model")
    model("Save")


def lifetime_of_automation_start(client, objects):
    for o in objects:
        o.release()
    got = error_of(lambda: objects[0].get("Name"))
    check(got is not None and got.startswith("org.freedesktop.DBus.Error"), "a released path is gone: %s" % got)
    time.sleep(1.5)
    # The type sets stay loaded, so objects stay alive.
    check(alive(client.pid), "released objects leave the program running")
    held = client.command.Database(0)
    check(held.startswith("/trivane/objects/"), "an object is held")
    client.command.Exit()
    check(wait_until(lambda: not alive(client.pid)), "Exit ends it while a client holds an object")


def user_started():
    with open(ACTIVATION, "w") as stale:
        stale.write("[D-BUS Service]\nName=trivane.Command\nExec=/moved/away/veltrix -AUTOMATION\n")
    program = subprocess.Popen([VELTRIX])
    try:
        check(wait_until(lambda: daemon.NameHasOwner(SERVICE), 60), "a user-started program serves the bus")
        check(os.path.realpath(VELTRIX) in open(ACTIVATION).read(), "each start registers the program's place")
        client = Client()
        check(client.pid == program.pid, "the client reached the running program")
        typeset = client.obj(client.command.Database(0))
        typeset.release()
        time.sleep(1.5)
        check(program.poll() is None, "a user-started program keeps running after its client left")
        client.command.Exit()
        program.wait(timeout=30)
        check(program.returncode == 0, "Exit ends it cleanly")
    finally:
        if program.poll() is None:
            program.kill()


registration()
check(not daemon.NameHasOwner(SERVICE), "nothing serves the name before a client calls")
client = Client()
try:
    check(client.pid > 0, "activation started the program")
    entry_object(client)
    one_process_per_client(client)
    file_names_and_damage(client)
    copy = os.path.join(WORK, "shop copy.vtx")
    shutil.copy(MODEL, copy)
    objects = walk_and_change(client, copy)
    exit_refused_while_unsaved(client, objects[0])
    lifetime_of_automation_start(client, objects)
finally:
    # A program left behind would outlive the bus and hold the test's output open.
    if alive(client.pid):
        os.kill(client.pid, 9)
user_started()

print("%d failure(s)" % len(failures))
sys.exit(1 if failures else 0)
