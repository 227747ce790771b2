#include "core/inifile.h"
#include "core/tglobal.h"
#include "shell/config.h"
#include "support/recording_reporter.h"
#include "support/temp_dir.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <fstream>

using namespace veltrix;

class TestSettingsWindow : public QObject
{
    Q_OBJECT

private:
    // Settings read from a file holding `text`; the window edits them.
    struct Fixture
    {
        explicit Fixture(const std::string &text)
        {
            path = (dir.path() / "trivane.ini").string();
            std::ofstream(path) << text;
            settings.settingsFile = path;
            settings.ReadSettings();
            window = std::make_unique<Tf_config>(settings);
        }
        template <typename T> T *control(const char *name)
        {
            auto *found = window->findChild<T *>(name);
            if (!found)
                qFatal("no control %s", name);
            return found;
        }
        void click(const char *button) { control<QPushButton>(button)->click(); }
        core::IniFile file() const { return core::IniFile::Load(path); }
        std::string fileText() const
        {
            std::ifstream in(path);
            return {std::istreambuf_iterator<char>(in), {}};
        }

        test::TempDir dir;
        std::string path;
        core::tglobal settings;
        std::unique_ptr<Tf_config> window;
    };

private slots:
    void everyControlIsThere()
    {
        Fixture f("");
        for (const char *name : {"ch_tracking",
                                 "ch_delphistyle",
                                 "ch_pagevisible",
                                 "ch_printcolor",
                                 "ch_toolbar",
                                 "ch_paleta",
                                 "c_typ_zobrazeni",
                                 "panel_color",
                                 "e_zoom",
                                 "e_project_directory",
                                 "SpeedButton1",
                                 "e_defs_directory",
                                 "SpeedButton2",
                                 "e_path_script",
                                 "SpeedButton4",
                                 "e_path_report",
                                 "SpeedButton5",
                                 "e_path_bmp",
                                 "SpeedButton6",
                                 "e_file_galer",
                                 "SpeedButton7",
                                 "ch_lockfiles",
                                 "c_typ_editoru",
                                 "e_ext_editor",
                                 "SpeedButton3",
                                 "c_par_upd",
                                 "c_par_del",
                                 "c_ch_ins",
                                 "c_ch_upd",
                                 "e_uzivatel",
                                 "e_firma",
                                 "c_synchronizace",
                                 "e_ruletablename",
                                 "e_rulecolname",
                                 "e_ruledictname",
                                 "b_default",
                                 "ch_HighLightEnabled",
                                 "p_comment",
                                 "p_string",
                                 "p_font",
                                 "b_ok",
                                 "b_cancel",
                                 "b_help",
                                 "ColorDialog1",
                                 "FontDialog1",
                                 "OpenDialog1",
                                 "OpenDialog2",
                                 "OpenDialog3",
                                 "save_script",
                                 "Save_report"})
            QVERIFY2(f.window->findChild<QWidget *>(name), name);
        QVERIFY(f.window->findChild<QObject *>("BrowseFolderDialog1"));
        QCOMPARE(f.control<QComboBox>("c_par_upd")->count(), 5);
        QCOMPARE(f.control<QComboBox>("c_ch_ins")->count(), 2);
    }

    void toolbarOffStaysOffThroughTheWindow()
    {
        Fixture f("[desktop]\ntoolbar1=0\n");
        QVERIFY(!f.control<QCheckBox>("ch_toolbar")->isChecked());
        QVERIFY(f.control<QCheckBox>("ch_paleta")->isChecked());
        f.click("b_ok");
        QCOMPARE(f.file().Value("desktop", "toolbar1").value_or("?"), std::string("0"));
        QCOMPARE(f.file().Value("desktop", "toolbar2").value_or("?"), std::string("1"));
    }

    void ruleLists_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("written");
        QTest::newRow("parent delete 4, the fifth rule") << "parent_delete"
                                                         << "c_par_del" << 4 << 4 << 4;
        QTest::newRow("parent delete 7, unknown") << "parent_delete"
                                                  << "c_par_del" << 7 << 0 << 0;
        QTest::newRow("parent update 1, set null") << "parent_update"
                                                   << "c_par_upd" << 1 << 3 << 1;
        QTest::newRow("parent update 2, restrict") << "parent_update"
                                                   << "c_par_upd" << 2 << 1 << 2;
        QTest::newRow("parent update 3, cascade") << "parent_update"
                                                  << "c_par_upd" << 3 << 2 << 3;
        QTest::newRow("child update 1, not offered") << "child_update"
                                                     << "c_ch_upd" << 1 << 0 << 0;
        QTest::newRow("child update 2, restrict") << "child_update"
                                                  << "c_ch_upd" << 2 << 1 << 2;
        QTest::newRow("child insert 3, not offered") << "child_insert"
                                                     << "c_ch_ins" << 3 << 0 << 0;
    }

    void ruleLists()
    {
        QFETCH(QString, key);
        QFETCH(QString, list);
        QFETCH(int, stored);
        QFETCH(int, item);
        QFETCH(int, written);
        Fixture f("[integ]\n" + key.toStdString() + "=" + std::to_string(stored) + "\n");
        QCOMPARE(f.control<QComboBox>(list.toLatin1().constData())->currentIndex(), item);
        f.click("b_ok");
        QCOMPARE(f.file().ReadInteger("integ", key.toStdString(), -1), written);
    }

    void choosingAnItemWritesItsCode()
    {
        Fixture f("");
        f.control<QComboBox>("c_par_upd")->setCurrentIndex(3);
        f.control<QComboBox>("c_par_del")->setCurrentIndex(2);
        f.control<QComboBox>("c_ch_ins")->setCurrentIndex(1);
        f.click("b_ok");
        QCOMPARE(f.file().ReadInteger("integ", "parent_update", -1), 1);
        QCOMPARE(f.file().ReadInteger("integ", "parent_delete", -1), 3);
        QCOMPARE(f.file().ReadInteger("integ", "child_insert", -1), 2);
    }

    void controlsWriteTheirSettings()
    {
        Fixture f("");
        f.control<QLineEdit>("e_uzivatel")->setText(QString::fromUtf8("Jiří Dvořák"));
        f.control<QLineEdit>("e_path_script")->setText("/tmp/out script.sql");
        f.control<QSpinBox>("e_zoom")->setValue(150);
        f.control<QComboBox>("c_typ_editoru")->setCurrentIndex(2);
        f.control<QComboBox>("c_typ_zobrazeni")->setCurrentIndex(3);
        f.control<QComboBox>("c_synchronizace")->setCurrentIndex(2);
        f.control<QCheckBox>("ch_lockfiles")->setChecked(true);
        f.control<QCheckBox>("ch_HighLightEnabled")->setChecked(false);
        f.click("b_ok");
        const core::IniFile file = f.file();
        // The user's name is kept in the model's code page.
        QCOMPARE(file.ReadString("user", "username", ""), std::string("Ji\xf8\xed Dvo\xf8\xe1k"));
        QCOMPARE(file.ReadString("directory", "filescript", ""), std::string("/tmp/out script.sql"));
        QCOMPARE(file.ReadInteger("desktop", "zoom", 0), 150);
        QCOMPARE(file.ReadInteger("desktop", "edit", 0), 2);
        QCOMPARE(file.ReadInteger("desktop", "whatview", 0), 3);
        QCOMPARE(file.ReadInteger("desktop", "synchronAtr", 0), 2);
        QCOMPARE(file.ReadInteger("directory", "LockFiles", 0), 1);
        QCOMPARE(file.ReadInteger("SyntaxHighlight", "HighLight", 1), 0);
        QCOMPARE(f.settings.zoom, 150);
    }

    void storedValuesAreShown()
    {
        Fixture f("[user]\nusername=Ji\xf8\xed\n[directory]\nfilegaller=/data/my gallery.dfg\n"
                  "[desktop]\nwhatview=2\nzoom=80\nedit=258\n");
        QCOMPARE(f.control<QLineEdit>("e_uzivatel")->text(), QString::fromUtf8("Jiří"));
        QCOMPARE(f.control<QLineEdit>("e_file_galer")->text(), QString("/data/my gallery.dfg"));
        QCOMPARE(f.control<QComboBox>("c_typ_zobrazeni")->currentIndex(), 2);
        QCOMPARE(f.control<QSpinBox>("e_zoom")->value(), 80);
        QCOMPARE(f.control<QComboBox>("c_typ_editoru")->currentIndex(), 2);
    }

    void defaultRulesButton()
    {
        Fixture f("[namerules]\nruletablename=T_%entname%\nrulecolname=C_%atrname%\nruledictname=x\n");
        QCOMPARE(f.control<QLineEdit>("e_ruletablename")->text(), QString("T_%entname%"));
        f.click("b_default");
        QCOMPARE(f.control<QLineEdit>("e_ruletablename")->text(), QString("%entname%"));
        QCOMPARE(f.control<QLineEdit>("e_rulecolname")->text(), QString("%atrname%"));
        QCOMPARE(f.control<QLineEdit>("e_ruledictname")->text(), QString("%dictname%"));
        f.click("b_ok");
        QCOMPARE(f.file().ReadString("namerules", "ruletablename", ""), std::string("%entname%"));
    }

    void colourPanelsTakeTheChosenColour()
    {
        Fixture f("[desktop]\ndefaultcolor=-2147483647\n");
        QTimer::singleShot(0, [] {
            auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->setCurrentColor(QColor(0x12, 0x34, 0x56));
            dialog->accept();
        });
        QTest::mouseClick(f.control<QLabel>("panel_color"), Qt::LeftButton);
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        QTest::mouseClick(f.control<QLabel>("p_comment"), Qt::LeftButton);
        f.click("b_ok");
        // Stored as 0x00BBGGRR; the cancelled choice keeps its colour.
        QCOMPARE(f.file().ReadInteger("desktop", "defaultcolor", 0), 0x563412);
        QCOMPARE(f.file().ReadInteger("SyntaxHighlight", "ColorComment", 0), 0x008000);
    }

    void folderButtonsBrowseForAFolder()
    {
        Fixture f("");
        const QString folder = QString::fromStdString(f.dir.path().string());
        QTimer::singleShot(0, [folder] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->setDirectory(folder);
            dialog->selectFile(folder);
            static_cast<QDialog *>(dialog)->accept();
        });
        f.control<QToolButton>("SpeedButton6")->click();
        QCOMPARE(f.control<QLineEdit>("e_path_bmp")->text(), folder);
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        f.control<QToolButton>("SpeedButton1")->click();
        QVERIFY(f.control<QLineEdit>("e_project_directory")->text().isEmpty());
    }

    void cancelChangesNothing()
    {
        Fixture f("[desktop]\nzoom=80\n; a comment the file keeps\n");
        const std::string before = f.fileText();
        f.control<QSpinBox>("e_zoom")->setValue(120);
        f.control<QCheckBox>("ch_tracking")->setChecked(false);
        f.control<QLineEdit>("e_firma")->setText("Other");
        f.click("b_cancel");
        QCOMPARE(f.window->result(), int(QDialog::Rejected));
        QCOMPARE(f.fileText(), before);
        QCOMPARE(f.settings.zoom, 80);
        QVERIFY(f.settings.tracking);
        QVERIFY(f.settings.company.empty());
    }

    void unwritableFileIsReported()
    {
        test::RecordingReporter reporter;
        Fixture f("");
        // A folder where the file should be: the save cannot replace it.
        std::filesystem::remove(f.path);
        std::filesystem::create_directory(f.path);
        f.control<QSpinBox>("e_zoom")->setValue(60);
        f.click("b_ok");
        QCOMPARE(reporter.count(core::MessageKind::Error), std::size_t(1));
        QVERIFY(reporter.entries[0].text.find("trivane.ini") != std::string::npos);
        QCOMPARE(f.settings.zoom, 60);
    }
};

QTEST_MAIN(TestSettingsWindow)
#include "tst_config.moc"
