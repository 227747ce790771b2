/*
 * Lets other programs drive the application over D-Bus. One table of members, built by
 * commandMembers, holds the behaviour; the adaptor's slots only look up an entry by name through
 * the registry, and Invoke reaches the same table with whatever key the client sends. The server
 * exports the adaptor and claims the service name, then gives the name up once a first client has
 * called. Released objects trigger a count of what is still alive, which can end a program started
 * for automation.
 */
#include "shell/automation_server.h"

#include "designer/ui/design.h"
#include "shell/about.h"
#include "shell/mdi.h"
#include "shell/registration.h"

#include "core/projekt.h"
#include "core/tglobal.h"

#include <QApplication>
#include <QDBusMessage>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include <cmath>

namespace veltrix::shell {

using core::Arguments;
using core::AutomationError;
using core::AutomationFault;
using core::AutoValue;
using core::FaceMember;
using core::MemberKind;
using core::ValueType;

namespace {

// Wraps a function on TCommand as a table entry. The static_cast is unchecked, so entries made
// here may be used only in the face of TCommand.
FaceMember method(int id, const char *name, ValueType type,
                  std::function<AutoValue(TCommand &, Arguments)> call)
{
    return {id,
            name,
            MemberKind::Method,
            type,
            [call](core::AutomationObject &self, Arguments args) {
                return call(static_cast<TCommand &>(self), args);
            },
            {}};
}

// For window slots without arguments or result; the client gets an empty value.
FaceMember action(int id, const char *name, void (Tf_mdimain::*slot)())
{
    return method(id, name, ValueType::None, [slot](TCommand &c, Arguments) {
        (c.window().*slot)();
        return AutoValue();
    });
}

// A null design, for example when no model was opened, becomes an empty value instead of an
// object.
AutoValue projectOf(tf_design *design)
{
    return design ? AutoValue(core::AutoObject{&design->Project()}) : AutoValue();
}

std::vector<FaceMember> commandMembers()
{
    return {
        action(1, "Tile", &Tf_mdimain::Tile1Click),
        action(2, "Cascade", &Tf_mdimain::Cascade1Click),
        core::WithFileNames(method(3, "LoadModelFromFile", ValueType::Object,
                                   [](TCommand &c, Arguments args) {
                                       const QString file = QFile::decodeName(
                                           QByteArray::fromStdString(core::ToText(core::Argument(args, 0))));
                                       // Unreadable files are left out here: the client gets nothing and no
                                       // message.
                                       const QFileInfo info(file);
                                       if (!info.isFile() || !info.isReadable())
                                           return AutoValue();
                                       return projectOf(c.window().OpenModel(info.absoluteFilePath()));
                                   })),
        method(4, "NewModel", ValueType::Object,
               [](TCommand &c, Arguments args) {
                   const std::int32_t id = core::ToInteger(core::Argument(args, 0));
                   // The range is tested before the cast to 16 bits, which would otherwise wrap:
                   // 65566 would silently become type set 30.
                   if (id < 0 || id > 65535)
                       throw AutomationError("the type-set id " + std::to_string(id) + " is outside 0..65535",
                                             AutomationFault::WrongArgument);
                   // Id 0 is let through without a lookup; any other id must belong to a loaded
                   // type set.
                   if (id != 0 && !c.settings().sady.ByOID(id))
                       throw AutomationError("there is no type set with id " + std::to_string(id),
                                             AutomationFault::WrongArgument);
                   return projectOf(c.window().NewModel(static_cast<std::uint16_t>(id)));
               }),
        method(5, "Exit", ValueType::None,
               [](TCommand &c, Arguments) {
                   // After the reply has gone; a model whose user keeps it open keeps the program.
                   Tf_mdimain *window = &c.window();
                   // A hidden program has nobody to answer the save question: refuse while the client
                   // can still be told, rather than wait for an answer that never comes.
                   if (!window->isVisible())
                       for (QMdiSubWindow *sub : window->MdiArea()->subWindowList())
                           if (auto *design = qobject_cast<tf_design *>(sub->widget());
                               design && design->Changed())
                               throw AutomationError("the model " + design->Project().fileName +
                                                         " has unsaved changes; save or close it before Exit",
                                                     AutomationFault::Failed);
                   // The window is the timer's context object, so the call is dropped if the
                   // window is destroyed first. close returns false when closing is refused, and
                   // the program then keeps running.
                   QTimer::singleShot(0, window, [window] {
                       if (window->close())
                           QCoreApplication::quit();
                   });
                   return AutoValue();
               }),
        method(
            6, "VerMajor", ValueType::Integer,
            [](TCommand &, Arguments) { return AutoValue(static_cast<std::int32_t>(Tf_about::kVersion)); }),
        method(7, "VerMinor", ValueType::Integer,
               [](TCommand &, Arguments) {
                   // For 1.11 the fraction times 100 is about 11; rounding to thousandths gives
                   // exactly 11 before the cast cuts off the decimals. A plain cast could turn
                   // 10.9999 into 10. Further digits are dropped, so 1.115 would also give 11.
                   const double fraction = Tf_about::kVersion - std::trunc(Tf_about::kVersion);
                   // 1.11 - 1 is a hair above or below 0.11 in binary.
                   return AutoValue(static_cast<std::int32_t>(std::round(fraction * 100 * 1000) / 1000));
               }),
        method(8, "Show", ValueType::None,
               [](TCommand &c, Arguments) {
                   // showNormal also brings back a hidden window, after which Exit no longer
                   // refuses because of unsaved models.
                   c.window().showNormal();
                   c.window().raise();
                   return AutoValue();
               }),
        action(9, "Hide", &Tf_mdimain::Hide1Click),
        method(10, "DatabaseCount", ValueType::Integer,
               [](TCommand &c, Arguments) { return AutoValue(c.settings().sady.Count()); }),
        method(11, "Database", ValueType::Object,
               [](TCommand &c, Arguments args) {
                   return core::AutomationItem(c.settings().sady, core::Argument(args, 0), "type set");
               }),
    };
}

// An object result; also after an error reply, when what is returned is discarded but must
// still be a valid path.
QDBusObjectPath pathOf(const QVariant &value)
{
    return value.canConvert<QDBusObjectPath>() ? value.value<QDBusObjectPath>() : QDBusObjectPath("/");
}

// Sub-windows that hold no design are skipped. The pointers are borrowed from the design windows
// and are valid only while those stay open, so the list is built afresh for each use.
std::vector<core::tprojekt *> openModels(const Tf_mdimain &window)
{
    std::vector<core::tprojekt *> models;
    for (QMdiSubWindow *sub : window.MdiArea()->subWindowList())
        if (auto *design = qobject_cast<tf_design *>(sub->widget()))
            models.push_back(&design->Project());
    return models;
}

// Even an empty model counts as 2, so an open model always keeps the total above zero.
int modelObjects(const core::tprojekt &m)
{
    return 2 + m.dictionary.Count() + m.entities.Count() + m.attributes.Count() + m.indexes.Count() +
           m.submodels.Count() + m.indexItems.Count() + m.relations.Count() + m.inheritedRelations.Count() +
           m.stampItems.Count() + m.freeTexts.Count() + m.notes.Count();
}

} // namespace

const core::AutomationFace &TCommand::Face() const
{
    // Built on the first call and shared by every TCommand. The entries must therefore take the
    // window and settings from the command passed to them and not capture them.
    static const core::AutomationFace face(core::AutomationFace(), commandMembers());
    return face;
}

QString CommandAdaptor::Description() const
{
    return kServerDescription;
}

QString CommandAdaptor::ClassId() const
{
    return kServerClassId;
}

void CommandAdaptor::Attach()
{
    // Only a call that came over D-Bus counts, and only while no client is recorded, so later
    // calls do not emit attached again.
    if (calledFromDBus() && m_client.isEmpty()) {
        m_client = message().service();
        emit attached();
    }
}

// The work runs inside Answer, which gets this adaptor as the call's context. The name has to
// match an entry of commandMembers exactly as written there.
QVariant CommandAdaptor::Call(const char *name, const QVariantList &args)
{
    Attach();
    return m_registry
        .Answer(*this,
                [&] { return m_registry.Call(m_command, QString(name), core::CallKind::Method, args); })
        .variant();
}

void CommandAdaptor::Tile()
{
    Call("Tile");
}
void CommandAdaptor::Cascade()
{
    Call("Cascade");
}
QDBusObjectPath CommandAdaptor::LoadModelFromFile(const QString &file)
{
    return pathOf(Call("LoadModelFromFile", {file}));
}
QDBusObjectPath CommandAdaptor::NewModel(int typeSetId)
{
    // The number goes on unchecked; the range test sits in the table entry, so calls through
    // Invoke are held to it too.
    return pathOf(Call("NewModel", {typeSetId}));
}
void CommandAdaptor::Exit()
{
    Call("Exit");
}
int CommandAdaptor::VerMajor()
{
    return Call("VerMajor").toInt();
}
int CommandAdaptor::VerMinor()
{
    return Call("VerMinor").toInt();
}
void CommandAdaptor::Show()
{
    Call("Show");
}
void CommandAdaptor::Hide()
{
    Call("Hide");
}
int CommandAdaptor::DatabaseCount()
{
    return Call("DatabaseCount").toInt();
}
QDBusObjectPath CommandAdaptor::Database(int index)
{
    return pathOf(Call("Database", {index}));
}

QDBusVariant CommandAdaptor::Invoke(const QDBusVariant &idOrName, const QVariantList &args)
{
    Attach();
    return m_registry.Answer(
        *this, [&] { return m_registry.Call(m_command, idOrName.variant(), core::CallKind::Method, args); });
}

AutomationServer::AutomationServer(Tf_mdimain &window, core::tglobal &settings, bool automationStart,
                                   QDBusConnection bus)
    : m_window(window), m_settings(settings), m_automationStart(automationStart), m_bus(std::move(bus)),
      m_command(window, settings), m_registry(m_bus, [&window] { return openModels(window); }),
      m_adaptor(m_command, m_registry)
{
    // Asked again whenever it is needed, so the answer follows Show and Hide.
    m_registry.SetUnattended([&window] { return !window.isVisible(); });
    // The object is exported before the name is claimed, so a client that finds the name also
    // finds the object.
    m_bus.registerObject("/trivane/Command", &m_adaptor,
                         QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllProperties);
    // False when the name could not be claimed, for instance because another process owns it. The
    // object stays reachable through the connection's unique name.
    m_servesName = m_bus.registerService(kServiceName);
    // Queued, so the count and a possible quit run from the event loop and not inside the registry
    // code that emitted the signal.
    connect(&m_registry, &ObjectRegistry::released, this, &AutomationServer::CheckObjectsAlive,
            Qt::QueuedConnection);
    // After the reply to the client's first call has gone.
    connect(&m_adaptor, &CommandAdaptor::attached, this, &AutomationServer::ReleaseName,
            Qt::QueuedConnection);
}

// Only the name is given up; the object stays exported for the client already attached. Clearing
// the flag keeps the destructor from releasing the name a second time.
void AutomationServer::ReleaseName()
{
    if (m_servesName)
        m_bus.unregisterService(kServiceName);
    m_servesName = false;
}

AutomationServer::~AutomationServer()
{
    if (m_servesName)
        m_bus.unregisterService(kServiceName);
    m_bus.unregisterObject("/trivane/Command");
}

// Adds registry objects, type sets with their types and templates, gallery entries and the
// contents of open models. One type set with 5 types and 2 templates and nothing else gives 1 + 5
// + 2 = 8.
int AutomationServer::ObjectsAlive() const
{
    int alive = m_registry.Count() + m_settings.sady.Count() + m_settings.galerie.Count();
    for (const core::TTyp_sady *set : m_settings.sady)
        alive += set->Types.Count() + set->Templates.Count();
    for (const core::tprojekt *model : openModels(m_window))
        alive += modelObjects(*model);
    return alive;
}

void AutomationServer::CheckObjectsAlive()
{
    // Without m_automationStart the count is not even taken, and the program stays until something
    // else ends it.
    if (m_automationStart && ObjectsAlive() == 0)
        QCoreApplication::quit();
}

} // namespace veltrix::shell
