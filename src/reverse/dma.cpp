/*
 * Turns the rows of the SQL Server catalog into the engine's records. MssqlStatementText gives the
 * SQL, the Query of a derived class binds it to a connection, and the lambdas here copy each row
 * by column name into a new record. LoadCatalog replaces the engine's lists at log-in, while the
 * per-table methods append to a list that the caller passes in. The column aliases in the SQL and
 * the names read in the lambdas have to change together.
 */
#include "reverse/dma.h"

#include "reverse/rev_error.h"

#include <memory>

namespace veltrix::reverse {

namespace {

std::int32_t Int(const TCatalogQuery &row, const char *column)
{
    return static_cast<std::int32_t>(row.AsInteger(column));
}

// The list owns the new record, and the caller fills it through the returned reference after it
// has been added. The text is what the list files the record under.
template <class T> T &Add(TRVList<T> &list, const std::string &text)
{
    return *list.Add(text, std::make_unique<T>());
}

// The order matters: MssqlStatementText pairs these by position with its table name, owner and
// qualifier parameters.
std::vector<std::string> TableArguments(const tSpTable &table)
{
    return {table.Name, table.Owner, table.Qualifier};
}

} // namespace

// Doubling the quote keeps it inside the literal, so O'Brien becomes N'O''Brien' and cannot end
// the text early.
std::string MssqlLiteral(const std::string &text)
{
    std::string literal = "N'";
    for (char c : text) {
        literal += c;
        if (c == '\'')
            literal += '\'';
    }
    return literal + "'";
}

std::string MssqlStatementText(Tdma::Statement statement, const std::vector<std::string> &arguments)
{
    // Catalog procedures take named parameters, so a missing argument keeps the server's default.
    const auto call = [&](const char *procedure, std::initializer_list<const char *> parameters) {
        std::string text = std::string("exec ") + procedure;
        std::size_t i = 0;
        for (const char *parameter : parameters) {
            // Parameters are filled from the left, so only trailing ones can be left out. For
            // sp_pkeys, {"Orders", "dbo"} gives: exec sp_pkeys @table_name = N'Orders',
            // @table_owner = N'dbo'. An empty string still counts as an argument and is sent as
            // N''.
            if (i >= arguments.size())
                break;
            text += std::string(i == 0 ? " " : ", ") + parameter + " = " + MssqlLiteral(arguments[i]);
            ++i;
        }
        return text;
    };
    switch (statement) {
    case Tdma::sp_tables:
        return "select o.id as id, db_name() as table_Qualifier, user_name(o.uid) as table_Owner, "
               "o.name as table_Name, rtrim(o.type) as Type from sysobjects o "
               "where o.type in ('U', 'V', 'TR', 'P', 'C', 'D', 'F', 'K', 'PK', 'UQ') order by o.name";
    // The join limits the columns to those of tables and views, and the order keeps the columns of
    // one object together, in column number order.
    case Tdma::sp_columns:
        return "select c.name as Name, c.id as Id, c.colid as ColId, c.type as Type, "
               "c.usertype as UserType, c.status as Status, c.length as Length, c.prec as Prec, "
               "c.scale as Scale from syscolumns c join sysobjects o on o.id = c.id "
               "where o.type in ('U', 'V') order by c.id, c.colid";
    case Tdma::SysTypes:
        return "select usertype as UserType, type as Type, length as Length, name as Name "
               "from systypes order by usertype";
    case Tdma::SysIndexes:
        return "select name as Name, id as Id, indid as IndId, status as Status from sysindexes "
               "order by id, indid";
    case Tdma::Sysconstraints:
        return "select constid as ConstId, id as Id, colid as ColId, status as Status "
               "from sysconstraints order by id, constid";
    // The server splits a long definition over several rows with rising colid, so this order lets
    // the pieces be joined again as they come.
    case Tdma::SysComments:
        return "select id as Id, number as Number, colid as ColID, texttype as TextType, text as Text "
               "from syscomments order by id, number, colid";
    case Tdma::Sp_PKeys:
        return call("sp_pkeys", {"@table_name", "@table_owner", "@table_qualifier"});
    case Tdma::Sp_Statistics:
        return call("sp_statistics", {"@table_name", "@table_owner", "@table_qualifier", "@index_name"});
    case Tdma::sp_fkeys:
        return call("sp_fkeys", {"@pktable_name", "@pktable_owner", "@pktable_qualifier"});
    // The count is no statement. It leaves the switch and ends in the exception, as would a value
    // outside the enumeration.
    case Tdma::kStatementCount:
        break;
    }
    throw ERevError("Unknown catalog statement");
}

void Tdma::LoadCatalog(TRevBdeMSSQL &engine)
{
    // Clearing first keeps a second load from adding every record twice.
    engine.Clear();
    ForEachRow(Query(sp_tables, {}), [&](const TCatalogQuery &row) {
        tSpTable &r = Add(engine.SpTables, row.AsString("table_Name"));
        r.Id = Int(row, "id");
        r.Qualifier = row.AsString("table_Qualifier");
        r.Owner = row.AsString("table_Owner");
        r.Name = row.AsString("table_Name");
        r.Type = row.AsString("Type");
    });
    ForEachRow(Query(sp_columns, {}), [&](const TCatalogQuery &row) {
        tSpColumn &r = Add(engine.SpColumns, row.AsString("Name"));
        r.Name = row.AsString("Name");
        r.Id = Int(row, "Id");
        r.ColId = Int(row, "ColId");
        r.Type = Int(row, "Type");
        r.UserType = Int(row, "UserType");
        r.Status = Int(row, "Status");
        r.Length = Int(row, "Length");
        r.Prec = Int(row, "Prec");
        r.Scale = Int(row, "Scale");
    });
    ForEachRow(Query(SysTypes, {}), [&](const TCatalogQuery &row) {
        tSysType &r = Add(engine.SysTypes, row.AsString("Name"));
        r.UserType = Int(row, "UserType");
        r.Type = Int(row, "Type");
        r.Length = Int(row, "Length");
        r.Name = row.AsString("Name");
    });
    ForEachRow(Query(SysIndexes, {}), [&](const TCatalogQuery &row) {
        tSysIndex &r = Add(engine.SysIndexes, row.AsString("Name"));
        r.Name = row.AsString("Name");
        r.Id = Int(row, "Id");
        r.IndId = Int(row, "IndId");
        r.Status = Int(row, "Status");
    });
    ForEachRow(Query(Sysconstraints, {}), [&](const TCatalogQuery &row) {
        // The statement selects no constraint name, so these records are filed under an empty text
        // and are told apart by their ids.
        tSysConstraint &r = Add(engine.SysConstraints, "");
        r.ConstId = Int(row, "ConstId");
        r.Id = Int(row, "Id");
        r.ColId = Int(row, "ColId");
        r.Status = Int(row, "Status");
    });
    ForEachRow(Query(SysComments, {}), [&](const TCatalogQuery &row) {
        tSysComment &r = Add(engine.SysComments, "");
        r.Id = Int(row, "Id");
        r.Number = Int(row, "Number");
        r.ColID = Int(row, "ColID");
        r.TextType = Int(row, "TextType");
        r.Text = row.AsRawText("Text");
    });
}

void Tdma::PrimaryKey(TRVList<tSpPKey> &list, const tSpTable &table)
{
    // A key of several columns comes as one row per column, with KeySeq giving the column's place
    // in the key. The list is not cleared here, so rows add to whatever it already holds.
    ForEachRow(Query(Sp_PKeys, TableArguments(table)), [&](const TCatalogQuery &row) {
        tSpPKey &r = Add(list, row.AsString("Column_Name"));
        r.TableQualifier = row.AsString("Table_Qualifier");
        r.TableOwner = row.AsString("Table_Owner");
        r.TableName = row.AsString("Table_name");
        r.ColumnName = row.AsString("Column_Name");
        r.KeySeq = Int(row, "Key_Seq");
        r.PkName = row.AsString("Pk_Name");
    });
}

void Tdma::statistics(TRVList<tSpStatistic> &list, const tSpTable &table, const std::string &index)
{
    std::vector<std::string> arguments = TableArguments(table);
    // The index name has to come fourth, to pair with @index_name.
    arguments.push_back(index);
    // The procedure takes the index name as a LIKE pattern; only the exact name counts.
    ForEachRow(Query(Sp_Statistics, arguments), [&](const TCatalogQuery &row) {
        // In a LIKE pattern an underscore stands for any one character, so asking for IX_A can
        // also bring back the rows of an index named IXXA. The comparison is case-sensitive and
        // drops those rows.
        if (row.AsString("Index_Name") != index)
            return;
        tSpStatistic &r = Add(list, row.AsString("Column_Name"));
        r.TableQualifier = row.AsString("Table_Qualifier");
        r.TableOwner = row.AsString("Table_Owner");
        r.TableName = row.AsString("Table_Name");
        r.NonUnique = Int(row, "Non_Unique");
        r.IndexQualifier = row.AsString("Index_Qualifier");
        r.IndexName = row.AsString("Index_Name");
        r.Type = Int(row, "Type");
        r.SeqInIndex = Int(row, "Seq_In_Index");
        r.ColumnName = row.AsString("Column_Name");
        r.Collation = row.AsString("Collation");
        r.Cardinality = Int(row, "Cardinality");
    });
}

void Tdma::IndexColumns(TRVList<tSpStatistic> &list, const tSpTable &table, const std::string &index)
{
    statistics(list, table, index);
}

void Tdma::UniqueColumns(TRVList<tSpStatistic> &list, const tSpTable &table, const std::string &constraint)
{
    statistics(list, table, constraint);
}

// The table goes in as the primary key side, so the rows describe keys of the tables that point at
// it. A key over two columns gives two records with the same FkName, and KeySeq pairs each
// FkColumnName with its PkColumnName.
void Tdma::ForeignKeys(TRVList<tSpFKey> &list, const tSpTable &table)
{
    ForEachRow(Query(sp_fkeys, TableArguments(table)), [&](const TCatalogQuery &row) {
        tSpFKey &r = Add(list, row.AsString("Fk_Name"));
        r.PkTableQualifier = row.AsString("PkTable_Qualifier");
        r.PkTableOwner = row.AsString("PKTable_Owner");
        r.PkTableName = row.AsString("PkTable_Name");
        r.PkColumnName = row.AsString("PkColumn_Name");
        r.FkTableQualifier = row.AsString("fkTable_Qualifier");
        r.FkTableOwner = row.AsString("FkTable_Owner");
        r.FkTableName = row.AsString("FkTable_Name");
        r.FkColumnName = row.AsString("FkColumn_Name");
        r.KeySeq = Int(row, "Key_Seq");
        r.UpdateRule = Int(row, "Update_Rule");
        r.DeleteRule = Int(row, "Delete_Rule");
        r.FkName = row.AsString("Fk_Name");
        r.PkName = row.AsString("Pk_Name");
    });
}

} // namespace veltrix::reverse
