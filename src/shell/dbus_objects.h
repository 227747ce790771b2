#pragma once

#include "core/automation.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QObject>
#include <QVariantList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace veltrix::core {
class tprojekt;
}

namespace veltrix::shell {

class ObjectRegistry;

// One model object as the bus sees it: interface trivane.Object at /trivane/objects/<n>.
class DBusObject : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "trivane.Object")
public:
    DBusObject(ObjectRegistry &registry, QString path);
    const QString &path() const { return m_path; }

public slots:
    QDBusVariant Invoke(const QDBusVariant &idOrName, const QVariantList &args);
    QDBusVariant Get(const QString &name);
    void Set(const QString &name, const QDBusVariant &value);
    void Release();

private:
    ObjectRegistry &m_registry;
    QString m_path;
};

// The model objects handed to clients, each under a path of its own for as long as the client
// keeps it and the object lives. An object belongs to an open model (valid while that model is
// open and still holds it) or to the program (type sets, their types and templates, the gallery).
class ObjectRegistry : public QObject
{
    Q_OBJECT
public:
    using OpenModels = std::function<std::vector<core::tprojekt *>()>;
    ObjectRegistry(QDBusConnection bus, OpenModels openModels, QObject *parent = nullptr);
    ~ObjectRegistry() override;

    // The path of object, exported on first use; "/" for none.
    QDBusObjectPath Export(core::AutomationObject *object);
    // The live object behind path; nullptr for "/"; NoSuchObject when it names nothing (any more).
    core::AutomationObject *Resolve(const QString &path);
    void Release(const QString &path);
    int Count() const { return static_cast<int>(m_entries.size()); }

    // Bus value to automation value and back; objects travel as paths, texts as model text.
    core::AutoValue FromBus(const QVariant &value);
    QDBusVariant ToBus(const core::AutoValue &value);
    // A dispatch id (integer) or member name (text), then the call on object with bus arguments,
    // answered as a bus value. A member's file names travel as the file system's own bytes.
    QDBusVariant Call(core::AutomationObject &object, const QVariant &idOrName, core::CallKind kind,
                      const QVariantList &args = {});

    // Whether nobody is at the screen to answer a message box; then what a call reports goes back
    // to its caller instead.
    void SetUnattended(std::function<bool()> unattended) { m_unattended = std::move(unattended); }
    // Runs call and answers its result; an automation error, or an error reported while nobody is
    // at the screen, becomes the bus error trivane.Error.<Kind> with its message.
    QDBusVariant Answer(QDBusContext &context, const std::function<QDBusVariant()> &call);

signals:
    void released();

private:
    struct Entry
    {
        QString path;
        core::tprojekt *model = nullptr;
        std::unique_ptr<DBusObject> adaptor;
    };
    core::tprojekt *OwningModel(core::AutomationObject *object) const;

    QDBusConnection m_bus;
    OpenModels m_openModels;
    std::function<bool()> m_unattended;
    std::map<core::AutomationObject *, Entry> m_entries;
    quint64 m_next = 1;
};

} // namespace veltrix::shell
