#pragma once

#include "core/automation.h"
#include "shell/dbus_objects.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QObject>

class Tf_mdimain;

namespace veltrix::core {
class tglobal;
}

namespace veltrix::shell {

// The entry object of automation clients: arranges, shows, hides and ends the program, opens and
// creates models and hands out the type sets.
class TCommand : public core::AutomationObject
{
public:
    TCommand(Tf_mdimain &window, core::tglobal &settings) : m_window(window), m_settings(settings) {}
    const core::AutomationFace &Face() const override;

    Tf_mdimain &window() const { return m_window; }
    core::tglobal &settings() const { return m_settings; }

private:
    Tf_mdimain &m_window;
    core::tglobal &m_settings;
};

// TCommand on the bus: interface trivane.Command at /trivane/Command.
class CommandAdaptor : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "trivane.Command")
    Q_PROPERTY(QString Description READ Description)
    Q_PROPERTY(QString ClassId READ ClassId)
public:
    CommandAdaptor(TCommand &command, ObjectRegistry &registry) : m_command(command), m_registry(registry) {}

    QString Description() const;
    QString ClassId() const;

public slots:
    void Tile();
    void Cascade();
    QDBusObjectPath LoadModelFromFile(const QString &file);
    QDBusObjectPath NewModel(int typeSetId);
    void Exit();
    int VerMajor();
    int VerMinor();
    void Show();
    void Hide();
    int DatabaseCount();
    QDBusObjectPath Database(int index);
    QDBusVariant Invoke(const QDBusVariant &idOrName, const QVariantList &args);

signals:
    // The first caller became this process's client.
    void attached();

private:
    QVariant Call(const char *name, const QVariantList &args = {});
    void Attach();

    TCommand &m_command;
    ObjectRegistry &m_registry;
    QString m_client;
};

// The automation server of one run: TCommand and the objects handed out, on the session bus.
// A process serves one client: once the first client calls, the well-known name is given up, so
// that the next client's call starts a process of its own. Started for a client (automation),
// the program ends once no automation object is alive.
class AutomationServer : public QObject
{
    Q_OBJECT
public:
    AutomationServer(Tf_mdimain &window, core::tglobal &settings, bool automationStart,
                     QDBusConnection bus = QDBusConnection::sessionBus());
    ~AutomationServer() override;

    // Whether the well-known name is held: taken at start (another running program may hold it)
    // and not yet given up to a client.
    bool ServesName() const { return m_servesName; }
    // Automation objects alive in the process: the objects handed to clients, the type sets with
    // their types and templates, the gallery's items and the open models' objects.
    int ObjectsAlive() const;

private:
    void CheckObjectsAlive();
    void ReleaseName();

    Tf_mdimain &m_window;
    core::tglobal &m_settings;
    bool m_automationStart;
    QDBusConnection m_bus;
    TCommand m_command;
    ObjectRegistry m_registry;
    CommandAdaptor m_adaptor;
    bool m_servesName = false;
};

} // namespace veltrix::shell
