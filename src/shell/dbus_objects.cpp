/*
 * Makes automation objects reachable over D-Bus and turns calls from the bus into calls on them.
 * Export gives an object a path and a DBusObject adaptor. A call on that adaptor goes through
 * Answer, which resolves the path, lets Call convert the arguments and invoke the member, and
 * turns exceptions into error replies. The registry owns the adaptors but not the objects, so
 * Resolve checks that a model's object still exists before it is used.
 */
#include "shell/dbus_objects.h"

#include "core/projekt.h"
#include "platform/ansi_text.h"
#include "shell/unattended_reporter.h"

#include <QDBusMessage>
#include <QFile>
#include <QMetaType>

#include <limits>

namespace veltrix::shell {

using core::AutomationError;
using core::AutomationFault;
using core::AutomationObject;
using core::AutoValue;

namespace {

// Failed shares the final return, so a value outside the listed cases still gets a valid error
// name.
const char *faultName(AutomationFault fault)
{
    switch (fault) {
    case AutomationFault::UnknownMember:
        return "trivane.Error.UnknownMember";
    case AutomationFault::IndexOutOfRange:
        return "trivane.Error.IndexOutOfRange";
    case AutomationFault::NoSuchObject:
        return "trivane.Error.NoSuchObject";
    case AutomationFault::WrongArgument:
        return "trivane.Error.WrongArgument";
    case AutomationFault::Failed:
        break;
    }
    return "trivane.Error.Failed";
}

// Removes one variant wrapper, which is how a bus call delivers an argument of free type. Other
// values pass unchanged.
QVariant unwrapped(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<QDBusVariant>() ? value.value<QDBusVariant>().variant()
                                                                   : value;
}

bool holds(const core::TListcleared &list, const AutomationObject *object)
{
    for (const core::TBase *item : list)
        if (static_cast<const AutomationObject *>(item) == object)
            return true;
    return false;
}

// Pointers are only compared here, so a destroyed object is never touched.
bool modelHolds(const core::tprojekt &model, const AutomationObject *object)
{
    // The model itself and its stamp are in none of the lists, so they are compared first. An
    // object kept in a list missing below would count as belonging to no model, and Resolve would
    // then skip its check for it.
    if (object == &model || object == &model.stamp)
        return true;
    const std::initializer_list<const core::TListcleared *> lists = {
        &model.dictionary, &model.entities,   &model.attributes, &model.indexes,
        &model.submodels,  &model.indexItems, &model.relations,  &model.inheritedRelations,
        &model.stampItems, &model.freeTexts,  &model.notes};
    for (const core::TListcleared *list : lists)
        if (holds(*list, object))
            return true;
    return false;
}

} // namespace

DBusObject::DBusObject(ObjectRegistry &registry, QString path) : m_registry(registry), m_path(std::move(path))
{
}

// The path is resolved anew for each call, since the object may have been deleted since the last
// one. This happens inside Answer, so that a failure reaches the client as an error reply.
QDBusVariant DBusObject::Invoke(const QDBusVariant &idOrName, const QVariantList &args)
{
    return m_registry.Answer(*this, [&] {
        return m_registry.Call(*m_registry.Resolve(m_path), idOrName.variant(), core::CallKind::Method, args);
    });
}

QDBusVariant DBusObject::Get(const QString &name)
{
    return m_registry.Answer(
        *this, [&] { return m_registry.Call(*m_registry.Resolve(m_path), name, core::CallKind::Get); });
}

void DBusObject::Set(const QString &name, const QDBusVariant &value)
{
    m_registry.Answer(*this, [&] {
        m_registry.Call(*m_registry.Resolve(m_path), name, core::CallKind::Put, {value.variant()});
        // Set has no result, but Answer expects one, so a root path fills the place.
        return QDBusVariant(QVariant::fromValue(QDBusObjectPath("/")));
    });
}

void DBusObject::Release()
{
    // Deferred: the registry owns this adaptor, which must outlive the call being answered.
    const QString path = m_path;
    // The path is copied into the queued call, because this adaptor may be gone when it runs.
    ObjectRegistry *registry = &m_registry;
    QMetaObject::invokeMethod(
        registry, [registry, path] { registry->Release(path); }, Qt::QueuedConnection);
}

ObjectRegistry::ObjectRegistry(QDBusConnection bus, OpenModels openModels, QObject *parent)
    : QObject(parent), m_bus(std::move(bus)), m_openModels(std::move(openModels))
{
}

ObjectRegistry::~ObjectRegistry()
{
    // The paths are taken off the bus while the adaptors behind them still exist.
    for (auto &[object, entry] : m_entries)
        m_bus.unregisterObject(entry.path);
}

// Returns null for an object outside the open models; Resolve hands such an object out without a
// check.
core::tprojekt *ObjectRegistry::OwningModel(AutomationObject *object) const
{
    for (core::tprojekt *model : m_openModels())
        if (modelHolds(*model, object))
            return model;
    return nullptr;
}

// An object already exported under the same model keeps its path, so a client that gets it twice
// sees one object. Null becomes "/", which Resolve turns back into null.
QDBusObjectPath ObjectRegistry::Export(AutomationObject *object)
{
    if (!object)
        return QDBusObjectPath("/");
    core::tprojekt *model = OwningModel(object);
    auto found = m_entries.find(object);
    // The same address in another model is another object.
    if (found != m_entries.end() && found->second.model != model) {
        m_bus.unregisterObject(found->second.path);
        m_entries.erase(found);
        found = m_entries.end();
    }
    if (found != m_entries.end())
        return QDBusObjectPath(found->second.path);

    Entry entry;
    // The number is not reused, so an old path cannot come to mean a newer object.
    entry.path = QString("/trivane/objects/%1").arg(m_next++);
    entry.model = model;
    entry.adaptor = std::make_unique<DBusObject>(*this, entry.path);
    m_bus.registerObject(entry.path, entry.adaptor.get(), QDBusConnection::ExportAllSlots);
    // Copied before the entry is moved into the map, which leaves entry.path unusable.
    const QString path = entry.path;
    m_entries.emplace(object, std::move(entry));
    return QDBusObjectPath(path);
}

// The map is keyed by object, so a path is found by going through the entries. Throws NoSuchObject
// for an unknown path and for an object that has gone, whose entry is removed on the way.
AutomationObject *ObjectRegistry::Resolve(const QString &path)
{
    if (path == "/")
        return nullptr;
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
        if (it->second.path != path)
            continue;
        core::tprojekt *model = it->second.model;
        if (model) {
            const auto open = m_openModels();
            // The model must be found among the open ones before modelHolds reads it, since the
            // pointer of a closed model may no longer be used. The order of the two tests matters.
            const bool alive =
                std::find(open.begin(), open.end(), model) != open.end() && modelHolds(*model, it->first);
            if (!alive) {
                m_bus.unregisterObject(path);
                // The adaptor may be answering this very call.
                it->second.adaptor.release()->deleteLater();
                m_entries.erase(it);
                emit released();
                throw AutomationError("the object " + path.toStdString() + " was deleted or its model closed",
                                      AutomationFault::NoSuchObject);
            }
        }
        return it->first;
    }
    throw AutomationError("no object at " + path.toStdString(), AutomationFault::NoSuchObject);
}

// Destroys the adaptor at once, which is why DBusObject::Release queues this call. An unknown path
// is ignored without a signal, so releasing twice does no harm.
void ObjectRegistry::Release(const QString &path)
{
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
        if (it->second.path == path) {
            m_bus.unregisterObject(path);
            m_entries.erase(it);
            emit released();
            return;
        }
}

// Nested variants are unwrapped to the end, and an object path becomes the object behind it.
AutoValue ObjectRegistry::FromBus(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        return FromBus(value.value<QDBusVariant>().variant());
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>()) {
        AutomationObject *object = Resolve(value.value<QDBusObjectPath>().path());
        return core::AutoObject{object};
    }
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return static_cast<std::int32_t>(value.toInt());
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong: {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        // Automation integers have 32 bits. An unsigned 3000000000 exceeds 2147483647 and is
        // refused with WrongArgument instead of being cut off.
        if (!ok || number < std::numeric_limits<std::int32_t>::min() ||
            number > std::numeric_limits<std::int32_t>::max())
            throw AutomationError("the number " + value.toString().toStdString() + " is too large",
                                  AutomationFault::WrongArgument);
        return static_cast<std::int32_t>(number);
    }
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString:
        return platform::ToAnsi(value.toString());
    default:
        break;
    }
    throw AutomationError(std::string("an argument of D-Bus type ") + value.metaType().name() +
                              " cannot be passed",
                          AutomationFault::WrongArgument);
}

// An empty result is sent as "/", because D-Bus has no null value. Returning an object exports it,
// so this can add an entry to the registry.
QDBusVariant ObjectRegistry::ToBus(const AutoValue &value)
{
    return std::visit(
        [this](const auto &v) -> QDBusVariant {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return QDBusVariant(QVariant::fromValue(QDBusObjectPath("/")));
            else if constexpr (std::is_same_v<V, std::string>)
                return QDBusVariant(platform::FromAnsi(v));
            else if constexpr (std::is_same_v<V, core::AutoObject>)
                return QDBusVariant(QVariant::fromValue(Export(v.object)));
            else
                return QDBusVariant(QVariant::fromValue(v));
        },
        value);
}

QDBusVariant ObjectRegistry::Call(AutomationObject &object, const QVariant &idOrName, core::CallKind kind,
                                  const QVariantList &args)
{
    const QVariant key = unwrapped(idOrName);
    // A string is a member name, even if it consists of digits. Anything else must convert to a
    // 32-bit integer, so a bool or a double is refused.
    const bool byName = key.metaType().id() == QMetaType::QString;
    const std::string name = byName ? platform::ToAnsi(key.toString()) : std::string();
    std::int32_t id = 0;
    if (!byName) {
        const AutoValue number = FromBus(key);
        if (!std::holds_alternative<std::int32_t>(number))
            throw AutomationError("a dispatch id (integer) or a member name (string) was expected",
                                  AutomationFault::WrongArgument);
        id = std::get<std::int32_t>(number);
    }
    const core::FaceMember *member = byName ? object.Face().ByName(name) : object.Face().ById(id);
    // File names use the file system's encoding in both directions, not the ANSI conversion of
    // other strings. An unknown member gives null here and is left to the object's Invoke.
    const bool fileNames = member && member->fileNames;

    std::vector<AutoValue> values;
    values.reserve(static_cast<std::size_t>(args.size()));
    for (const QVariant &arg : args) {
        const QVariant value = unwrapped(arg);
        if (fileNames && value.metaType().id() == QMetaType::QString)
            values.push_back(QFile::encodeName(value.toString()).toStdString());
        else
            values.push_back(FromBus(value));
    }
    const core::Arguments span(values.data(), values.size());
    const AutoValue result = byName ? object.Invoke(name, kind, span) : object.Invoke(id, kind, span);
    if (fileNames && std::holds_alternative<std::string>(result))
        return QDBusVariant(QFile::decodeName(QByteArray::fromStdString(std::get<std::string>(result))));
    return ToBus(result);
}

// Runs a call and sends its failure as a D-Bus error. Errors gathered by the reporter fail the
// call even if it returned a result, so the client learns of them.
QDBusVariant ObjectRegistry::Answer(QDBusContext &context, const std::function<QDBusVariant()> &call)
{
    try {
        const UnattendedReporter unattended(m_unattended && m_unattended());
        QDBusVariant result = call();
        if (!unattended.Errors().empty())
            throw AutomationError(unattended.Errors());
        return result;
    } catch (const AutomationError &error) {
        context.sendErrorReply(faultName(error.fault()), platform::FromAnsi(error.what()));
    } catch (const std::exception &error) {
        context.sendErrorReply(faultName(AutomationFault::Failed), platform::FromAnsi(error.what()));
    }
    // Discarded after an error reply, but it must still be a value the bus can carry.
    return QDBusVariant(QVariant::fromValue(QDBusObjectPath("/")));
}

} // namespace veltrix::shell
